/*
 * Works out a decoy's weight and hangs the decoy on a rope end in place of what was there.
 */
#include "combat/fake_shepre.h"

#include "combat/object_pooler.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/mesh_renderer.h"
#include "engine/rope/rope_attachment.h"
#include "engine/scene/scene_object.h"

namespace Decoy {

// A body of mass 10 gives 7, and one of mass 7 gives 4.9, so replacing a decoy by this rule makes
// the load lighter each time.
std::optional<float> SeventyPercentOf(const Engine::SceneObject& holder) {
    const Engine::RigidBody* body = holder.GetComponentInParent<Engine::RigidBody>();
    if (!body) return std::nullopt;
    return body->mass * 70.0f / 100.0f;
}

FakeShepre* HangInPlace(const ObjectPooler* pooler, Engine::RopeAttachment& attachment,
                        const Engine::SceneObject& where, std::optional<float> mass) {
    if (!pooler) return nullptr;
    // Spawned before the rope end is touched, so when this yields nothing the attachment still
    // holds what it held.
    FakeShepre* decoy = pooler->SpawnFakeShpere(where.transform.Position(), where.Parent());
    if (!decoy) return nullptr;
    if (mass && decoy->rigid) decoy->rigid->mass = *mass;
    if (decoy->mesh) decoy->mesh->enabled = false;
    attachment.SetEnabled(false);
    attachment.SetTarget(nullptr);
    attachment.SetEnabled(true);
    attachment.SetTarget(&decoy->GetSceneObject());
    return decoy;
}

}  // namespace Decoy
