/*
 * Shows a caption at a press that cannot throw and fades it by real time. shownAt_ is the state
 * behind it: OnFingerDown sets it, OnUpdate works out the fade from it and resets it at the end.
 */
#include "presentation/wait_cue.h"

#include "engine/canvas/text.h"
#include "engine/canvas/ui_rect.h"
#include "engine/scene/scene_object.h"
#include "engine/time/time.h"
#include "input/input_controller.h"

void WaitCue::OnStart() {
    if (cue && !Showing()) cue->GetSceneObject().SetActive(false);
}

void WaitCue::OnEnable() {
    Engine::TouchInput::Subscribe(*this);
}

void WaitCue::OnDisable() {
    Engine::TouchInput::Unsubscribe(*this);
}

void WaitCue::OnFingerDown(const Engine::Finger& finger) {
    if (!match_.InBattle() || Engine::Time::TimeScale() <= 0.0f) return;
    const InputController* ic = InputController::Instance();
    const bool canThrow = ic && ic->CanAim();
    if (canThrow || !cue) return;
    // A second press while the cue shows starts it over at the new place.
    shownAt_ = Engine::Time::UnscaledTime();
    cue->GetSceneObject().SetActive(true);
    // A little above the finger, so the finger does not hide it.
    cue->SetWorldPosition({finger.screenPosition.x, finger.screenPosition.y + 90.0f, 0.0f});
}

void WaitCue::OnUpdate() {
    if (!Showing()) return;
    const float t = static_cast<float>(Engine::Time::UnscaledTime() - shownAt_) / kSeconds;
    if (t >= 1.0f) {
        shownAt_ = -1.0;
        if (cue) cue->GetSceneObject().SetActive(false);
        return;
    }
    // Full for the first 0.6 of the time, then straight down: t = 0.8 gives 0.5.
    if (caption) caption->color.a = t < 0.6f ? 1.0f : 1.0f - (t - 0.6f) / 0.4f;
}
