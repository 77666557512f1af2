/*
 * Turns support breaks and unit deaths into one decaying offset on the camera's view nudge. The
 * hook handlers only call Kick, which records a strength and a start time; OnLateUpdate works the
 * offset out afresh from those two, so nothing builds up from frame to frame.
 */
#include "presentation/camera_shake.h"

#include <algorithm>
#include <cmath>

#include "battle/match_hooks.h"
#include "engine/scene/scene_object.h"
#include "engine/time/time.h"
#include "engine/view/camera.h"

// Copies the tuning values alone: the copy starts at rest and connects to the hooks in its own
// OnEnable.
CameraShake::CameraShake(const CameraShake& other)
    : Cloneable(other),
      breakStrength(other.breakStrength),
      deathStrength(other.deathStrength),
      seconds(other.seconds) {}

void CameraShake::OnEnable() {
    breaks_ = MatchHooks::SupportBroke().Connect<&CameraShake::OnSupportBroke>(*this);
    deaths_ = MatchHooks::UnitDied().Connect<&CameraShake::OnUnitDied>(*this);
}

void CameraShake::OnDisable() {
    breaks_.Disconnect();
    deaths_.Disconnect();
    // The nudge stays as last written, so it is zeroed here, where the updates that would settle
    // it stop.
    if (auto* cam = camera_.On(GetSceneObject())) cam->viewNudge = {};
    strength_ = 0.0f;
}

void CameraShake::OnSupportBroke(SupportKind /*kind*/, std::string_view /*tag*/) {
    Kick(breakStrength);
}

void CameraShake::OnUnitDied(std::int32_t /*id*/, TeamType /*team*/) {
    Kick(deathStrength);
}

void CameraShake::Kick(float strength) {
    const double now = Engine::Time::UnscaledTime();
    // What is left of the running shake, so a second kick never makes it weaker.
    float left = 0.0f;
    // The same falloff as in OnLateUpdate. A death's 0.28 has 0.28 * 0.81 = 0.227 left after 0.035
    // s, so a break's 0.18 then restarts the shake at 0.227.
    if (strength_ > 0.0f && seconds > 0.0f) {
        const float t = static_cast<float>(now - startedAt_) / seconds;
        left = t < 1.0f ? strength_ * (1.0f - t) * (1.0f - t) : 0.0f;
    }
    strength_ = std::max(strength, left);
    startedAt_ = now;
}

void CameraShake::OnLateUpdate() {
    auto* cam = camera_.On(GetSceneObject());
    if (!cam) return;
    if (strength_ <= 0.0f || seconds <= 0.0f) {
        cam->viewNudge = {};
        return;
    }
    const float age = static_cast<float>(Engine::Time::UnscaledTime() - startedAt_);
    const float t = age / seconds;
    if (t >= 1.0f) {
        strength_ = 0.0f;
        cam->viewNudge = {};
        return;
    }
    // Two unrelated frequencies, so the view wanders rather than swings on a line.
    const float a = strength_ * (1.0f - t) * (1.0f - t);
    cam->viewNudge = {a * std::sin(age * 71.0f), a * std::cos(age * 53.0f)};
}
