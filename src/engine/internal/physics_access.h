#pragma once
// PhysicsAccess: the Box2D side of the physics world and its bodies, for the engine's tests and
// the benchmarks that compare our step with a bare b2World::Step.

#include "engine/internal/engine_only.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"

namespace Engine {

struct PhysicsAccess {
    // Whoever takes the Box2D world may change it: the next step runs Box2D in full.
    static b2World& B2(PhysicsWorld& world) {
        world.NoteEdit();
        return world.B2();
    }
    // A look that changes nothing, and so leaves the world at rest.
    static const b2World& View(PhysicsWorld& world) { return world.B2(); }
    static b2Body* Body(const RigidBody& body) {
        if (PhysicsWorld* w = body.GetLink().world) w->NoteEdit();
        return body.B2Body();
    }
    // Steps that found nothing moved since the one before and skipped the placement checks.
    static std::uint64_t StillSteps(const PhysicsWorld& world) { return world.stillSteps_; }
    // Steps that found the world at rest and left Box2D out; and turning that off, so that a
    // test can compare the two.
    static std::uint64_t RestSteps(const PhysicsWorld& world) { return world.restSteps_; }
    static void SkipAtRest(PhysicsWorld& world, bool skip) { world.skipAtRest_ = skip; }
    // The same for steps that look only at the bodies code moved.
    static std::uint64_t OwnMoveSteps(const PhysicsWorld& world) { return world.ownMoveSteps_; }
    static void UseOwnMoves(PhysicsWorld& world, bool use) { world.useOwnMoves_ = use; }
};

}  // namespace Engine
