#pragma once
// Button: a control clicked through the event system — a touch that goes down and comes up
// on it. What it takes touches through are the raycast-target graphics on its object and
// below it (the nearest button above a hit graphic is the one hit). It clicks only while it
// is clickable: active and enabled, `interactable`, and on no hidden UIElement; a button that
// is not clickable still takes the touch, so the control behind it gets nothing either.

#include "engine/canvas/ui_event.h"
#include "engine/scene/component.h"

namespace Engine {

class Button : public Cloneable<Button> {
public:
    // Designer values.
    bool interactable = true;
    UiEvent onClick;

    bool IsClickable() const;
    // A touch that went down on it is still held (for drawing the pressed look).
    bool IsPressed() const { return pressCount_ > 0; }

    void OnDisable() override { pressCount_ = 0; }

private:
    friend class EventSystem;
    void PressBegan() { ++pressCount_; }
    void PressEnded() {
        if (pressCount_ > 0) --pressCount_;
    }
    // A completed press: clicks when clickable.
    void Release();

    int pressCount_ = 0;
};

}  // namespace Engine
