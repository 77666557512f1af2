#pragma once
// RopeAttachment: binds one end of a rope (the Rope on this object or above it) to a target
// scene object. Binding is a pin joint between that end and the nearest RigidBody on the
// target or its ancestors, at the target's world position; a target with no body above it
// (a side container) binds to a kinematic anchor that follows the target's transform.
//
// Every change rebinds at once: disabling lets the end go, clearing the target lets it go,
// enabling binds it to the current target, and a new target takes the end over from the old
// one. The end also lets go by itself when its target is destroyed or its body goes.

#include "engine/rope/rope.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"

namespace Engine {

class RopeAttachment : public Cloneable<RopeAttachment> {
public:
    explicit RopeAttachment(RopeEnd end = RopeEnd::First, SceneObject* target = nullptr);

    SceneObject* Target() const { return target_.Get(); }
    // nullptr clears the target.
    void SetTarget(SceneObject* target);

    RopeEnd End() const { return end_; }
    void SetEnd(RopeEnd end);

    // The rope this attachment works on: the nearest on its object or above it.
    Rope* GetRope() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    void Rebind(RopeEnd end, const RopeAttachment* leaving);

    RopeEnd end_;
    Ref<SceneObject> target_;
};

}  // namespace Engine
