#pragma once
// CameraShake: on the main camera, a brief tremble of the drawn view when something gives way —
// a rope or plank breaking, a unit dying. It moves only the picture (the camera's view nudge),
// never the camera itself, so aiming, the camera director and every virtual camera see the
// same camera as without it. The tremble follows a fixed pattern and real time: it draws no
// random numbers, so a match plays the same with it, and it settles during a pause too.

#include <cstdint>
#include <string_view>

#include "battle/support_kind.h"
#include "core/events/signal.h"
#include "data/types.h"
#include "engine/scene/cached_component.h"
#include "engine/scene/component.h"

namespace Engine {
class Camera;
}

class CameraShake : public Engine::Cloneable<CameraShake> {
public:
    // Designer values: the displacement at the start of a shake (world units) and how long it
    // takes to die away (seconds).
    float breakStrength = 0.18f;
    float deathStrength = 0.28f;
    float seconds = 0.35f;

    CameraShake() = default;
    CameraShake(const CameraShake& other);

    // Starts a shake, or strengthens the running one.
    void Kick(float strength);

    static constexpr int kExecutionOrder = 1002;  // after the camera blender placed the camera
    int ExecutionOrder() const override { return kExecutionOrder; }
    void OnEnable() override;
    void OnDisable() override;
    void OnLateUpdate() override;

private:
    void OnSupportBroke(SupportKind kind, std::string_view tag);
    void OnUnitDied(std::int32_t id, TeamType team);

    Engine::CachedComponent<Engine::Camera> camera_;  // nudged every frame
    float strength_ = 0.0f;
    double startedAt_ = 0.0;  // unscaled seconds
    Corvane::Core::Runtime::EventManager::ScopedConnection breaks_;
    Corvane::Core::Runtime::EventManager::ScopedConnection deaths_;
};
