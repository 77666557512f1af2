#pragma once
// RigidBody: makes its object a body of the physics world, moved by gravity, forces, impulses
// and contacts. The simulation runs in world space in the x–y plane: after each step the
// object's world x, y and turn about z are written back (its depth and its turn about the
// other axes stay as set). Code that sets the transform teleports the body before the next
// step, keeping its velocity, and wakes it.
//
// The designer values are plain fields (as on a template); a change takes effect before the
// next step, or at once for the calls below that depend on it.

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/scene/component.h"

class b2Body;

namespace Engine {

class Collider;
class PhysicsWorld;

class RigidBody : public Cloneable<RigidBody, Component> {
public:
    float mass = 1.0f;          // kg; at least 1e-6
    float drag = 0.0f;          // linear damping per second
    float angularDrag = 0.05f;  // angular damping per second
    float gravityScale = 1.0f;  // times the gravity setting
    // Kinematic: moved only by code (its transform); not by gravity, forces or contacts.
    bool isKinematic = false;
    bool freezeRotation = false;
    // A body at rest falls asleep and stops reporting trigger contacts until woken; a body
    // that code moves through its transform is woken by every move.
    bool allowSleep = true;

    // World units per second in the play plane (z reads 0 and is ignored when set).
    glm::vec3 Velocity() const;
    void SetVelocity(const glm::vec3& v);
    // Radians per second about the depth axis.
    float AngularVelocity() const;
    void SetAngularVelocity(float radiansPerSecond);
    // A force (newtons) acting through the coming step; an impulse (kg·m/s) changes the
    // velocity at once by impulse / mass. Neither moves a kinematic body.
    void AddForce(const glm::vec3& force);
    void AddImpulse(const glm::vec3& impulse);
    bool IsSleeping() const;
    void WakeUp();

    void OnEnable() override;
    void OnDisable() override;
    ~RigidBody() override;

private:
    friend class PhysicsWorld;
    friend class Rope;
    friend struct PhysicsAccess;

    // The body's place in the world. A copy starts without any.
    struct Link {
        PhysicsWorld* world = nullptr;
        b2Body* body = nullptr;
        // Those whose fixtures sit on this body; a collider leaves when its shapes are released,
        // which its removal from the world always does first.
        std::vector<Collider*> colliders;
        // Values the body was last given.
        float mass = -1.0f, drag = -1.0f, angularDrag = -1.0f, gravityScale = 0.0f;
        bool kinematic = false, freezeRotation = false, allowSleep = true;
        bool massDirty = true;
        // What the transform looked like after the last sync, to spot code moving it.
        std::uint64_t ownVersion = 0;
        std::uint64_t parentChain = 0;
        const void* parent = nullptr;  // an identity to compare, never followed
        int depth = 0;
        glm::quat swing{1.0f, 0.0f, 0.0f, 0.0f};
        bool wasAwake = true;
        bool moved = false;  // its object moved since the last step (set for the sync only)
        // Motion for the body it gets next (set before it has one, or kept from the world of
        // the scene before a load).
        glm::vec3 pendingVelocity{0.0f};
        float pendingAngularVelocity = 0.0f;

        Link() = default;
        Link(const Link&) {}
        Link& operator=(const Link&) = default;
    };
    Link& GetLink() { return link_; }
    const Link& GetLink() const { return link_; }
    b2Body* B2Body() const { return link_.body; }

    // Applies field changes that the call about to run depends on (mass for an impulse…).
    void SyncNow();

    Link link_;
};

}  // namespace Engine
