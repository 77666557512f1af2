/*
 * Keeps a collider registered with its scene's physics world while it is enabled, and compares its
 * fields with those its fixtures were built from, so that the world rebuilds only what changed.
 */
#include "engine/physics/collider.h"

#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/scene_object.h"

namespace Engine {

RigidBody* Collider::AttachedRigidBody() const {
    return link_.home;
}

void Collider::JoinWorld() {
    // An object without a scene has no world and stays unregistered.
    if (auto* w = PhysicsWorld::For(GetSceneObject())) w->Add(*this);
}

void Collider::OnEnable() {
    JoinWorld();
}

void Collider::OnDisable() {
    // Remove clears link_.world, so the destructor does not remove it twice.
    if (link_.world) link_.world->Remove(*this);
}

Collider::~Collider() {
    // Freed without its hooks (a scene torn down at once): leave no fixture pointing here.
    if (link_.world) link_.world->Remove(*this);
}

void Collider::SyncWithWorld(PhysicsWorld& world) {
    world.SyncShapes(*this);
}

bool Collider::DesignerValuesChanged() const {
    return isTrigger != link_.trigger || friction != link_.friction ||
           bounciness != link_.bounciness || ShapeValuesChanged();
}

bool Collider::UpToDateWhileStill() const {
    // A link that never joined a world is dirty, which stops the test before its null object is
    // read.
    return !link_.dirty && link_.object->layer == link_.layer && !DesignerValuesChanged();
}

void Collider::ReleaseFromWorld(PhysicsWorld& world) {
    world.ReleaseShapes(*this);
}

}  // namespace Engine
