#pragma once
// PhysicsAccess: the Box2D side of the physics world and its bodies, for the engine's tests and
// the benchmarks that compare our step with a bare b2World::Step.

#include "engine/internal/engine_only.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"

namespace Engine {

struct PhysicsAccess {
    static b2World& B2(PhysicsWorld& world) { return world.B2(); }
    static b2Body* Body(const RigidBody& body) { return body.B2Body(); }
    // Steps that found nothing moved since the one before and skipped the placement checks.
    static std::uint64_t StillSteps(const PhysicsWorld& world) { return world.stillSteps_; }
};

}  // namespace Engine
