#include "engine/view/camera_blender.h"

#include <algorithm>

#include "engine/math/easing.h"
#include "engine/scene/scene_object.h"
#include "engine/time/time.h"
#include "engine/view/camera.h"
#include "engine/view/virtual_camera.h"

namespace Engine {

namespace {
// A blend of t seconds is over once t - 1e-9 has passed, so it ends on a whole frame.
constexpr double kTimeEpsilon = 1e-9;
}  // namespace

float CameraBlender::BlendProgress() const {
    if (!blending_ || blendDuration_ <= 0.0f) return 1.0f;
    const double elapsed = Time::GameTime() - blendStart_;
    return std::clamp(static_cast<float>(elapsed / blendDuration_), 0.0f, 1.0f);
}

float CameraBlender::SettledOrthographicSize() const {
    if (const VirtualCamera* live = VirtualCamera::Live()) return live->lens.orthographicSize;
    const Camera* camera = camera_.On(GetSceneObject());
    return camera ? camera->orthographicSize : 0.0f;
}

void CameraBlender::OnLateUpdate() {
    Evaluate();
}

void CameraBlender::Apply(Camera& camera, const VirtualCamera& target, float weight) {
    Transform& t = camera.GetTransform();
    const float toSize = target.lens.orthographicSize;
    if (weight >= 1.0f) {  // exactly on it, not off by the rounding of a blend
        camera.orthographicSize = toSize;
        const Transform::PositionSource on = target.GetTransform().PositionInputs();
        if (on.Matches(settledOn_) && t.PositionInputs() == settledSelf_) return;
        t.SetPosition(target.GetTransform().Position());
        settledOn_ = on;
        settledSelf_ = t.PositionInputs();
        return;
    }
    settledOn_ = {};
    const glm::vec3 to = target.GetTransform().Position();
    t.SetPosition(fromPosition_ + (to - fromPosition_) * weight);
    camera.orthographicSize = fromSize_ + (toSize - fromSize_) * weight;
}

void CameraBlender::Evaluate() {
    Camera* camera = camera_.On(GetSceneObject());
    if (!camera) return;
    VirtualCamera* live = VirtualCamera::Live();
    if (!live) {
        // Nothing to show: stay put; the next live camera blends in from here (or comes in
        // with the cut still asked for).
        live_.Reset();
        blending_ = false;
        return;
    }

    if (live_.Get() != live) {
        live_ = Ref<VirtualCamera>(live);
        fromPosition_ = camera->GetTransform().Position();
        fromSize_ = camera->orthographicSize;
        blendStart_ = Time::GameTime();
        blendDuration_ = blendSeconds;
        blending_ = hadLive_ && blendSeconds > 0.0f;
        hadLive_ = true;
    }
    if (cutPending_) {
        blending_ = false;
        cutPending_ = false;
    }

    if (blending_) {
        const double elapsed = Time::GameTime() - blendStart_;
        if (elapsed >= static_cast<double>(blendDuration_) - kTimeEpsilon) blending_ = false;
    }
    const float weight = blending_ ? EaseInOut(BlendProgress()) : 1.0f;
    Apply(*camera, *live, weight);
}

}  // namespace Engine
