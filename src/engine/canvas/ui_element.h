#pragma once
// UIElement: shows and hides its object's UI with an in and an out animation, and keeps a
// visible flag.
//
// - Show: sets the flag and plays the in animation. Showing a visible element does nothing;
//   showing one whose object is inactive logs a warning and shows nothing.
// - Hide: clears the flag and plays the out animation. Hiding never deactivates the object;
//   hiding a hidden element does nothing.
// The animated forms take `duration` seconds of unscaled time (the UI moves while the game is
// paused); a reversal midway starts from where the element stands. The instant forms, a
// duration of 0 and a disabled element jump to the end. An animation cut short by deactivation
// jumps to its end too. Every animation raises its start event when it begins and its finish
// event when it ends, the instant ones both at once.
//
// While the flag is clear, nothing on or below the object takes touches (event_system.h):
// a hidden panel cannot be clicked, nor block the panels under it. Elements start visible.

#include <glm/glm.hpp>
#include <string>

#include "engine/canvas/ui_event.h"
#include "engine/scene/component.h"

namespace Engine {

class SceneObject;

enum class UiAnimationKind {
    None,  // no motion: shown, or gone at the end
    Fade,
    Scale,
    SlideFromBottom,  // the in animation arrives from below, the out animation leaves there
    SlideFromTop,
    SlideFromLeft,
    SlideFromRight,
};

struct UiAnimation {
    UiAnimationKind kind = UiAnimationKind::Fade;
    float duration = 0.3f;  // seconds
};

// How the renderer shows the element this frame, over its laid-out place.
struct UiPresentation {
    bool drawn = true;
    float alpha = 1.0f;
    float scale = 1.0f;
    glm::vec2 offset{0.0f};  // canvas units
};

// Final: its update is skipped while it has nothing to animate (SetUpdateIdle), which a
// subclass with an update of its own would not expect.
class UIElement final : public Cloneable<UIElement> {
public:
    enum class State { Visible, Showing, Hiding, Hidden };

    UIElement() { SetUpdateIdle(true); }  // at rest, visible

    // Designer values.
    UiAnimation inAnimation;
    UiAnimation outAnimation;

    UiEvent onInAnimationStart;
    UiEvent onInAnimationFinish;
    UiEvent onOutAnimationStart;
    UiEvent onOutAnimationFinish;

    void Show(bool animated = true);
    void Hide(bool animated = true);

    bool IsVisible() const { return state_ == State::Visible || state_ == State::Showing; }
    State GetState() const { return state_; }
    bool IsAnimating() const { return state_ == State::Showing || state_ == State::Hiding; }
    // 0 fully hidden … 1 fully shown.
    float Progress() const { return progress_; }
    UiPresentation Presentation() const;

    // False when a UIElement on this object or above it is hidden.
    static bool IsShownInHierarchy(const SceneObject& object);

    void OnUpdate() override;
    void OnDisable() override;

private:
    void Finish();
    // Every change of state goes through here: the update has work only while animating.
    void SetState(State state) {
        state_ = state;
        SetUpdateIdle(!IsAnimating());
    }

    State state_ = State::Visible;
    float progress_ = 1.0f;
};

}  // namespace Engine
