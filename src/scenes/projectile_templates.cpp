/*
 * Registers the named templates that both kinds of shot and the preview's dot are made from, and
 * assembles the preview object itself. One function template builds both projectiles, so they
 * differ only in behaviour class, size, gravity, colour and stretch. BuildThrowPreview finds the
 * dot by its name, which ties it to the string used at registration.
 */
#include "scenes/projectile_templates.h"

#include <glm/vec4.hpp>
#include <type_traits>

#include "combat/bullet.h"
#include "combat/tags.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/templates.h"
#include "input/trajectory.h"

namespace Scenes {
namespace {

using Engine::MeshRenderer;
using Engine::Primitive;
using Engine::SceneObject;

// Kind is the behaviour class and goes on last, since it is handed the mesh and body made before
// it. Only the mesh is stretched: the Egg is drawn 0.374 wide and 0.44 tall, while its collider
// stays a sphere of radius 0.22.
template <class Kind>
void MakeProjectile(const char* name, float radius, float gravityScale, glm::vec4 colour,
                    glm::vec3 stretch) {
    SceneObject& root = Engine::Templates::Create(name);
    root.tag = Tags::kBullet;
    auto& mesh = root.AddComponent<MeshRenderer>(Primitive::Sphere, colour, glm::vec3(0.0f),
                                                 stretch * (2.0f * radius));
    auto& body = root.AddComponent<Engine::RigidBody>();
    body.mass = 1.0f;
    body.gravityScale = gravityScale;
    body.allowSleep = false;
    auto& collider = root.AddComponent<Engine::SphereCollider>();
    collider.radius = radius;
    collider.isTrigger = true;
    Kind& bullet = root.AddComponent<Kind>();
    bullet.mesh = &mesh;
    bullet.rb = &body;
    // The branch is discarded for other kinds, so they need no speed member.
    if constexpr (std::is_same_v<Kind, Stone>) bullet.speed = kStoneSpeed;
}

}  // namespace

void RegisterProjectileTemplates() {
    MakeProjectile<Egg>("Egg", kEggRadius, 1.0f, {0.97f, 0.95f, 0.86f, 1.0f}, {0.85f, 1.0f, 0.85f});
    MakeProjectile<Stone>("Stone", kStoneRadius, 0.0f, {0.45f, 0.43f, 0.42f, 1.0f},
                          {1.0f, 0.9f, 1.0f});

    SceneObject& dot = Engine::Templates::Create("Dot");
    // A white dot in a dark ring: it reads over the pale sky and clouds as over the leaves.
    dot.AddComponent<MeshRenderer>(Primitive::Sphere, glm::vec4{0.08f, 0.07f, 0.1f, 1.0f},
                                   glm::vec3(0.0f, 0.0f, 0.05f), glm::vec3(0.56f));
    // The camera looks from negative z, so this smaller sphere lies in front and leaves a dark rim
    // 0.08 wide.
    dot.AddComponent<MeshRenderer>(Primitive::Sphere, glm::vec4{1.0f, 1.0f, 1.0f, 0.9f},
                                   glm::vec3(0.0f, 0.0f, -0.05f), glm::vec3(0.4f));
}

Trajectory& BuildThrowPreview() {
    SceneObject& preview = SceneObject::Create("Trajectory");
    SceneObject& dots = preview.CreateChild("Dots");
    Trajectory& trajectory = preview.AddComponent<Trajectory>();
    trajectory.dotsNumber = 15;
    trajectory.dotsParent = &dots;
    trajectory.dotPrefab = Engine::Templates::Find("Dot");
    trajectory.dotSpacing = 0.06f;
    trajectory.dotMinScale = 0.15f;
    trajectory.dotMaxScale = 0.45f;
    return trajectory;
}

}  // namespace Scenes
