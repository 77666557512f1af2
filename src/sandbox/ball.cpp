/*
 * Switches a thrown ball between held and flying, and applies the push that throws it. Every
 * action reaches the body through Rb and does nothing when there is none.
 */
#include "sandbox/ball.h"

#include <glm/vec3.hpp>

#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/scene_object.h"

void Ball::OnStart() {
    Find();
}

void Ball::Find() {
    rb = Engine::Ref<Engine::RigidBody>(GetSceneObject().GetComponent<Engine::RigidBody>());
    col = Engine::Ref<Engine::Collider>(GetSceneObject().GetComponent<Engine::Collider>());
}

// The thrower's first frame may come before the ball's: look the parts up when first needed.
Engine::RigidBody* Ball::Rb() {
    if (!rb) Find();
    return rb.Get();
}

void Ball::Push(const glm::vec2& force) {
    if (Engine::RigidBody* body = Rb()) body->AddImpulse({force.x, force.y, 0.0f});
}

void Ball::ActivateRb() {
    if (Engine::RigidBody* body = Rb()) body->isKinematic = false;
}

void Ball::DesactivateRb() {
    Engine::RigidBody* body = Rb();
    if (!body) return;
    // ActivateRb only clears the kinematic flag, so the old motion is wiped here, not there.
    body->SetVelocity(glm::vec3(0.0f));
    body->SetAngularVelocity(0.0f);
    body->isKinematic = true;
}
