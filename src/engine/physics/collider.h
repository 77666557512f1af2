#pragma once
// Collider: the shape an object has in the physics world. It moves with the nearest RigidBody
// on its object or above it; with none there it is static and follows its object's transform.
// `isTrigger` makes it a sensor: it reports contacts (OnTriggerContact, after the step, to the
// behaviours of both objects, once per entry) and pushes nothing.
//
// The designer values below are plain fields, as on a template; a change made at run time
// (centre, height, isTrigger, the object's scale or layer…) takes effect before the next
// physics step.

#include <array>
#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/scene/component.h"

class b2Body;
class b2Fixture;  // the world's own record; no collider API takes one

namespace Engine {

class PhysicsWorld;
class RigidBody;
class SceneObject;

class Collider : public Behaviour {
public:
    bool isTrigger = false;
    float friction = 0.6f;
    float bounciness = 0.0f;  // 0: no bounce, 1: keeps all its speed

    // The rigid body this collider moves with, or nullptr when it is static or not simulated.
    RigidBody* AttachedRigidBody() const;

    void OnEnable() override;
    void OnDisable() override;
    ~Collider() override;

    // One convex piece of a collider's outline, in the collider object's local space
    // (its scale applies to positions; circles take the larger of the x and y scales).
    struct ShapePiece {
        enum class Kind { Circle, Capsule, Polygon } kind = Kind::Circle;
        glm::vec3 a{0.0f};  // circle centre; capsule end
        glm::vec3 b{0.0f};  // other capsule end
        float radius = 0.0f;
        int count = 0;  // polygon corners
        std::array<glm::vec3, 8> points{};
    };

    // The outline; the base class turns it into fixtures.
    virtual void AppendShapes(std::vector<ShapePiece>& /*out*/) const {}

protected:
    friend class PhysicsWorld;
    friend struct PhysicsAccess;

    Collider() = default;
    Collider(const Collider& other) = default;

    // The shape's place in the world. A copy (Instantiate) starts without any.
    struct Link {
        PhysicsWorld* world = nullptr;
        SceneObject* object = nullptr;  // the collider's own, set on joining a world
        // The body the fixtures sit on, or null: own static body. A body that leaves the world
        // clears this in every collider on it first.
        RigidBody* home = nullptr;
        b2Body* staticBody = nullptr;      // owned when static
        std::vector<b2Fixture*> fixtures;  // Box2D's, freed with their body or by us
        bool dirty = true;                 // fixtures to (re)build before the next step
        std::uint64_t placement = 0;       // relative chain version at build
        std::uint64_t above = 0;           // chain version above the body at build
        glm::vec3 scale{1.0f};             // lossy scale at build
        glm::vec3 ownLocalScale{1.0f};
        glm::vec3 homeLocalScale{1.0f};
        int layer = 0;
        bool trigger = false;
        float friction = 0.0f, bounciness = 0.0f;

        Link() = default;
        Link(const Link&) {}
        Link& operator=(const Link&) = default;
    };
    Link& GetLink() { return link_; }
    const Link& GetLink() const { return link_; }

    // Called by the world before each step: bring the fixtures up to date. Ropes own their
    // bodies and do their own.
    virtual void SyncWithWorld(PhysicsWorld& world);
    // Whether SyncWithWorld would leave everything as it is, given that no object has moved,
    // changed its parent or scene, or joined or left a world since the last step.
    virtual bool UpToDateWhileStill() const;
    // Frees everything this collider made in the world (its fixtures, its static body).
    virtual void ReleaseFromWorld(PhysicsWorld& world);
    // The world is going away (its scene unloads while this object lives on elsewhere): drop
    // every Box2D pointer without freeing anything; b2World frees its own memory.
    virtual void ForgetWorld() { link_ = Link{}; }
    // A last say over a pair the layers allow (a rope does not meet its own segments).
    virtual bool AllowsContact(const Collider& /*other*/) const { return true; }
    // Whether the outline's own values differ from those the fixtures were built from, and
    // remembering them after a build.
    virtual bool ShapeValuesChanged() const { return false; }
    virtual void RememberShapeValues() {}
    // This collider's own values, or its outline's, differ from those its fixtures were built
    // from.
    bool DesignerValuesChanged() const;

    // Re-register with the world of the object's scene (after a move between scenes).
    void JoinWorld();

private:
    Link link_;
};

}  // namespace Engine
