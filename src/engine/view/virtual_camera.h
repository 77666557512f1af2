#pragma once
// VirtualCamera: a camera position the CameraBlender can put the real camera on. The live
// virtual camera is the active one (enabled, on an active object) with the highest priority;
// among equal priorities the one activated last wins.
//
// With a follow target, the virtual camera's object moves after every frame's updates so that
// its x and y are the target's plus `followOffset` (its own z stays: that is the camera's
// depth), smoothly when `followDamping` is above 0. The look-at target is kept for an aim
// stage: these side-view orthographic cameras never turn, so it does not move the view. A
// destroyed target counts as none.

#include <cstdint>
#include <glm/glm.hpp>
#include <limits>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"

namespace Engine {

class VirtualCamera : public Cloneable<VirtualCamera> {
public:
    struct Lens {
        float orthographicSize = 5.0f;  // half the view's height, world units
    };

    // Designer values.
    int priority = 10;
    Ref<SceneObject> follow;
    Ref<SceneObject> lookAt;
    Lens lens;
    glm::vec2 followOffset{0.0f};
    float followDamping = 0.0f;  // smoothing time in seconds; 0 sticks to the target
    // The lowest y the camera's centre follows a target down to: a shot falling out of the
    // play area leaves the view there instead of dragging it down after itself.
    float followMinY = -std::numeric_limits<float>::infinity();

    // The live virtual camera, or nullptr when none is active.
    static VirtualCamera* Live();

    bool IsLive() const { return Live() == this; }

    // Runs after ordinary game code, so targets have moved for the frame, and before the
    // blender that reads the result.
    static constexpr int kExecutionOrder = 1000;
    int ExecutionOrder() const override { return kExecutionOrder; }

    void OnEnable() override;
    void OnDisable() override;
    void OnLateUpdate() override;

private:
    glm::vec3 Goal() const;

    std::uint64_t activation_ = 0;
    glm::vec3 velocity_{0.0f};
    // What the last move onto a fixed follow target came from. While the target's and this
    // camera's positions have the same sources and the offsets stay, the goal is where the camera
    // already stands, and the late update has nothing to do.
    struct Placed {
        Transform::PositionSource target, self;
        glm::vec2 offset{0.0f};
        float minY = 0.0f;
    };
    Placed placed_;
};

}  // namespace Engine
