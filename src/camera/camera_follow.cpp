/*
 * Eases the camera toward the target's position plus an offset in the late update, carrying the
 * smoothing velocity from frame to frame; resetting that velocity midway would make the motion
 * jerk.
 */
#include "camera/camera_follow.h"

#include "engine/math/smooth_damp.h"
#include "engine/time/time.h"

void CameraFollow::OnStart() {
    camTransform = Engine::Ref<Engine::SceneObject>(GetSceneObject());
}

void CameraFollow::OnLateUpdate() {
    if (!Target || !camTransform) return;
    const glm::vec3 target = Target->transform.Position();
    const glm::vec3 goal{target.x + Offset.x, target.y + Offset.y, kDepth};
    Engine::Transform& t = camTransform->transform;
    // SmoothDamp takes a smoothing time below 0.0001 as 0.0001.
    t.SetPosition(
        Engine::SmoothDamp(t.Position(), goal, velocity, SmoothTime, Engine::Time::DeltaTime()));
}
