#pragma once
// BaseUI: the base of the screen panels. Each panel's object also carries an animated
// UIElement, which shows and hides the panel; the panel reaches it through `uiElement`.

#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace Engine {
class UIElement;
}

class BaseUI : public Engine::Behaviour {
public:
    Engine::UIElement* UiElement() const;
    bool IsVisible() const;
    void Show();
    void Hide();
    void CloseUIElement() { Hide(); }
    // Waits `waitTime` seconds, then shows the panel; the caller starts it.
    Engine::Routine WaitToShow(float waitTime);

    // Available to the element's animation events; the panels do nothing in them.
    virtual void OnInAnimationStart() {}
    virtual void OnInAnimationFinish() {}
    virtual void OnOutAnimationStart() {}
    virtual void OnOutAnimationFinish() {}

    // Takes the element on the same object. The panels are built in code, so OnCreate calls it
    // when no builder set the element.
    void OnEdited() override;
    void OnCreate() override;

protected:
    BaseUI() = default;
    BaseUI(const BaseUI&) = default;

    Engine::Ref<Engine::UIElement> uiElement;
};
