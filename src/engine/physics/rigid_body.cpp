/*
 * Passes velocity, force and impulse calls on to the Box2D body in link_, and keeps linear motion
 * given before that body exists in link_.pendingVelocity. OnEnable joins the object's world;
 * OnDisable and the destructor leave it. The setters call SyncNow first, so an edited field such
 * as mass counts in the call that follows.
 */
#include "engine/physics/rigid_body.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/physics/physics_world.h"
#include "engine/scene/scene_object.h"

namespace Engine {

void RigidBody::OnEnable() {
    if (auto* w = PhysicsWorld::For(GetSceneObject())) w->Add(*this);
}

void RigidBody::OnDisable() {
    if (link_.world) link_.world->Remove(*this);
}

RigidBody::~RigidBody() {
    if (link_.world) link_.world->Remove(*this);
}

void RigidBody::SyncNow() {
    if (!link_.world) return;
    // Every caller goes on to change the body.
    link_.world->NoteEdit();
    link_.world->SyncBodyValues(*this);
}

glm::vec3 RigidBody::Velocity() const {
    if (!link_.body) return link_.pendingVelocity;
    const b2Vec2 v = link_.body->GetLinearVelocity();
    return {v.x, v.y, 0.0f};
}

void RigidBody::SetVelocity(const glm::vec3& v) {
    SyncNow();
    if (!link_.body) {
        link_.pendingVelocity = {v.x, v.y, 0.0f};
        return;
    }
    if (link_.body->GetType() != b2_dynamicBody) return;  // kinematic: code moves it
    link_.body->SetLinearVelocity(b2Vec2(v.x, v.y));
    // Box2D wakes a body by itself only for a nonzero velocity, so this line also wakes it when
    // the velocity set is zero.
    link_.body->SetAwake(true);
}

float RigidBody::AngularVelocity() const {
    return link_.body ? link_.body->GetAngularVelocity() : 0.0f;
}

void RigidBody::SetAngularVelocity(float w) {
    SyncNow();
    if (!link_.body || link_.body->GetType() != b2_dynamicBody) return;
    link_.body->SetAngularVelocity(w);
    link_.body->SetAwake(true);
}

void RigidBody::AddForce(const glm::vec3& f) {
    SyncNow();
    // Box2D ignores forces on bodies that aren't dynamic, so no type check is needed here.
    if (link_.body) link_.body->ApplyForceToCenter(b2Vec2(f.x, f.y), true);
}

void RigidBody::AddImpulse(const glm::vec3& j) {
    SyncNow();
    // With mass 2, an impulse of (6, 0) adds 3 to the pending x velocity; the 1e-6 floor keeps a
    // zero mass from dividing by zero.
    if (!link_.body) {
        // Not simulated yet (inactive object): the impulse waits as velocity.
        if (!isKinematic)
            link_.pendingVelocity += glm::vec3(j.x, j.y, 0.0f) / std::max(mass, 1e-6f);
        return;
    }
    link_.body->ApplyLinearImpulseToCenter(b2Vec2(j.x, j.y), true);
}

bool RigidBody::IsSleeping() const {
    return link_.body && !link_.body->IsAwake();
}

void RigidBody::WakeUp() {
    if (!link_.body) return;
    link_.world->NoteEdit();
    link_.body->SetAwake(true);
}

}  // namespace Engine
