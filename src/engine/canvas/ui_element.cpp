/*
 * Runs an element's in and out animations as a small state machine. Show and Hide pick the
 * direction and raise the start event, OnUpdate moves the shared progress a frame at a time, and
 * Finish settles the state and raises the finish event. Presentation only reads that state and
 * progress to work out what is drawn.
 */
#include "engine/canvas/ui_element.h"

#include "engine/canvas/ui_rect.h"
#include "engine/log/log.h"
#include "engine/math/easing.h"
#include "engine/scene/scene_object.h"
#include "engine/time/time.h"

namespace Engine {

void UIElement::Show(bool animated) {
    if (IsVisible()) return;
    SceneObject& o = GetSceneObject();
    if (!o.ActiveInHierarchy()) {
        Log::Warning("UIElement \"" + o.name + "\" cannot be shown: its object is inactive");
        return;
    }
    SetState(State::Showing);
    onInAnimationStart.Invoke();
    // With no duration OnUpdate would divide by zero, and a disabled element gets no update to end
    // the animation, so both finish here.
    if (!animated || inAnimation.duration <= 0.0f || !IsActiveAndEnabled()) Finish();
}

void UIElement::Hide(bool animated) {
    if (!IsVisible()) return;
    SetState(State::Hiding);
    onOutAnimationStart.Invoke();
    if (!animated || outAnimation.duration <= 0.0f || !IsActiveAndEnabled()) Finish();
}

void UIElement::Finish() {
    // At rest neither branch runs, so OnDisable can call this in any state. State and progress are
    // settled before the event, so a listener may start the opposite animation at once.
    if (state_ == State::Showing) {
        SetState(State::Visible);
        progress_ = 1.0f;
        onInAnimationFinish.Invoke();
    } else if (state_ == State::Hiding) {
        SetState(State::Hidden);
        progress_ = 0.0f;
        onOutAnimationFinish.Invoke();
    }
}

void UIElement::OnUpdate() {
    if (state_ == State::Showing) {
        progress_ += Time::UnscaledDeltaTime() / inAnimation.duration;
        if (progress_ >= 1.0f) Finish();
    } else if (state_ == State::Hiding) {
        // Progress runs down from where it stands: hiding at 0.4 with a duration of 0.5 takes 0.2
        // seconds.
        progress_ -= Time::UnscaledDeltaTime() / outAnimation.duration;
        if (progress_ <= 0.0f) Finish();
    }
}

void UIElement::OnDisable() {
    Finish();
}

UiPresentation UIElement::Presentation() const {
    UiPresentation p;
    if (state_ == State::Hidden) {
        p.drawn = false;
        p.alpha = 0.0f;
        return p;
    }
    if (state_ == State::Visible) return p;
    const UiAnimation& a = state_ == State::Showing ? inAnimation : outAnimation;
    const float e = EaseInOut(progress_);
    glm::vec2 travel{0.0f};
    // Slides travel the element's own size; without a UiRect the travel stays zero.
    if (const UiRect* r = GetSceneObject().GetComponent<UiRect>()) travel = r->Size();
    switch (a.kind) {
        case UiAnimationKind::None:
            break;
        case UiAnimationKind::Fade:
            p.alpha = e;
            break;
        case UiAnimationKind::Scale:
            p.scale = e;
            break;
        case UiAnimationKind::SlideFromBottom:
            // A height of 200 at an eased progress of 0.25 sits 150 units below its place.
            p.offset = {0.0f, -travel.y * (1.0f - e)};
            break;
        case UiAnimationKind::SlideFromTop:
            p.offset = {0.0f, travel.y * (1.0f - e)};
            break;
        case UiAnimationKind::SlideFromLeft:
            p.offset = {-travel.x * (1.0f - e), 0.0f};
            break;
        case UiAnimationKind::SlideFromRight:
            p.offset = {travel.x * (1.0f - e), 0.0f};
            break;
    }
    return p;
}

bool UIElement::IsShownInHierarchy(const SceneObject& object) {
    for (const SceneObject* o = &object; o; o = o->Parent())
        for (const auto& c : o->Components())
            if (auto* e = dynamic_cast<const UIElement*>(c.get()); e && !e->IsVisible())
                return false;
    return true;
}

}  // namespace Engine
