/*
 * Picks the live virtual camera from a shared list of enabled ones and moves each following camera
 * toward its target in the late update. Enabling stamps a camera with a rising number, which
 * Live() uses to settle equal priorities.
 */
#include "engine/view/virtual_camera.h"

#include <algorithm>
#include <vector>

#include "engine/math/smooth_damp.h"
#include "engine/time/time.h"

namespace Engine {

namespace {
std::vector<Ref<VirtualCamera>>& Active() {
    static std::vector<Ref<VirtualCamera>> cameras;
    return cameras;
}
std::uint64_t& ActivationCounter() {
    static std::uint64_t counter = 0;
    return counter;
}
}  // namespace

VirtualCamera* VirtualCamera::Live() {
    VirtualCamera* best = nullptr;
    for (const Ref<VirtualCamera>& r : Active()) {
        VirtualCamera* v = r.Get();
        if (!v || !v->IsActiveAndEnabled()) continue;
        if (!best || v->priority > best->priority ||
            (v->priority == best->priority && v->activation_ > best->activation_))
            best = v;
    }
    return best;
}

void VirtualCamera::OnEnable() {
    // Counting starts at 1, which leaves 0 for a camera that is not enabled.
    activation_ = ++ActivationCounter();
    // Damped following starts from rest, not with the speed it had before being disabled.
    velocity_ = glm::vec3(0.0f);
    auto& list = Active();
    std::erase_if(list, [](const Ref<VirtualCamera>& r) { return !r; });
    list.emplace_back(this);
}

void VirtualCamera::OnDisable() {
    activation_ = 0;
    std::erase_if(Active(), [this](const Ref<VirtualCamera>& r) { return !r || r.Get() == this; });
}

// Needs a follow target; OnLateUpdate() checks that first. The floor applies after the offset:
// target y -3 with offset 1 and followMinY 0 gives 0, not -2.
glm::vec3 VirtualCamera::Goal() const {
    const glm::vec3 target = follow->transform.Position();
    return {target.x + followOffset.x, std::max(target.y + followOffset.y, followMinY),
            GetTransform().Position().z};
}

void VirtualCamera::OnLateUpdate() {
    if (!follow) return;
    Transform& t = GetTransform();
    if (followDamping <= 0.0f) {
        const Transform::PositionSource target = follow->transform.PositionInputs();
        if (target.Matches(placed_.target) && t.PositionInputs() == placed_.self &&
            followOffset == placed_.offset && followMinY == placed_.minY)
            return;
        t.SetPosition(Goal());
        // The camera's own source is read after the move, so that it describes the new position.
        placed_ = {target, t.PositionInputs(), followOffset, followMinY};
        return;
    }
    // Damping moves the camera off the recorded placement, so the record is dropped.
    placed_ = {};
    t.SetPosition(SmoothDamp(t.Position(), Goal(), velocity_, followDamping, Time::DeltaTime()));
}

}  // namespace Engine
