#pragma once
// CameraBlender: on the object of a Camera, puts that camera on the live virtual camera after
// every frame's updates (after the virtual cameras have followed their targets). When the live
// virtual camera changes, the camera's position and lens size travel from where they are to the
// new live one over `blendSeconds` of game time with an ease in-out; a blend toward a moving
// camera follows it, and a change in the middle of a blend starts the next one from wherever
// the camera stands. The first live camera, a blend time of 0 and Cut() jump at once. With no
// live virtual camera the camera stays where it is.

#include <glm/glm.hpp>

#include "engine/scene/cached_component.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"

namespace Engine {

class Camera;
class VirtualCamera;

class CameraBlender : public Cloneable<CameraBlender> {
public:
    // Designer value: seconds of game time per blend.
    float blendSeconds = 1.0f;

    // The next evaluation (this frame's, if it has not run yet) jumps to the live camera,
    // ending any blend; with no live camera, the next one to go live comes in at once.
    void Cut() { cutPending_ = true; }

    VirtualCamera* LiveCamera() const { return live_.Get(); }
    bool IsBlending() const { return blending_; }
    // 0 when a blend begins, 1 when it is over (and when none runs).
    float BlendProgress() const;
    // The lens size the camera shows once any blend under way is over: the live virtual
    // camera's (live now, even if this frame's evaluation has not run yet), else the camera's
    // own.
    float SettledOrthographicSize() const;

    static constexpr int kExecutionOrder = 1001;  // right after the virtual cameras
    int ExecutionOrder() const override { return kExecutionOrder; }
    void OnLateUpdate() override;

    // Applies the live camera now; the late update calls it.
    void Evaluate();

private:
    void Apply(Camera& camera, const VirtualCamera& target, float weight);

    CachedComponent<Camera> camera_;  // the camera on this object, looked at every frame
    Ref<VirtualCamera> live_;
    bool hadLive_ = false;
    bool cutPending_ = false;
    bool blending_ = false;
    double blendStart_ = 0.0;  // game time
    float blendDuration_ = 0.0f;
    glm::vec3 fromPosition_{0.0f};
    float fromSize_ = 0.0f;
    // Where the live camera's and this camera's positions came from the last time this camera
    // was put exactly on it: while both stay, putting it there again changes nothing.
    Transform::PositionSource settledOn_, settledSelf_;
};

}  // namespace Engine
