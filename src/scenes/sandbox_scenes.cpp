/*
 * Lays out three small playable scenes in code, one for each SandboxKind. Each builder places a
 * camera and the ground, creates its objects, points their components at one another and records
 * the main ones in SandboxScene; the fields of the other kinds stay null. BuildSandboxScene picks
 * the builder, then adds the hand overlay and click sparks common to all three. The throw scene
 * looks its ball, tree and dot up by name, so RegisterSandboxTemplates has to run before it.
 */
#include "scenes/sandbox_scenes.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/anim/animator.h"
#include "engine/effects/particle_system.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/templates.h"
#include "engine/view/camera.h"
#include "input/trajectory.h"
#include "sandbox/ball.h"
#include "sandbox/ball_spawner.h"
#include "sandbox/cannon.h"
#include "sandbox/input_test.h"
#include "sandbox/missile.h"
#include "sandbox/projectile.h"
#include "sandbox/tree_spawner.h"
#include "presentation/click_sparks.h"
#include "scenes/hand_overlay.h"
#include "scenes/projectile_templates.h"

namespace Scenes {
namespace {

using Engine::MeshRenderer;
using Engine::Primitive;
using Engine::SceneObject;
using glm::vec3;
using glm::vec4;

// The height everything standing is placed from: cannon, roof, target, missile and trees all add
// their offsets to it, so moving the ground moves them too.
constexpr float kGroundTop = -6.0f;
constexpr float kBallRadius = 0.35f;
constexpr vec4 kBallColour{0.95f, 0.45f, 0.2f, 1.0f};

// The lens is half the view's height, so the centre and lens together must keep the ground in
// sight. The throw scene's centre 1 and lens 8 show y from -7 to 9, which leaves one unit of
// ground below its top at -6.
void MakeCamera(glm::vec2 at, float lens) {
    SceneObject& o = SceneObject::Create("Main Camera");
    o.tag = Engine::Camera::kMainCameraTag;
    o.transform.SetPosition({at.x, at.y, -10.0f});
    o.AddComponent<Engine::Camera>().orthographicSize = lens;
}

void MakeGround() {
    constexpr float kThickness = 2.0f;
    SceneObject& ground = SceneObject::Create("Ground");
    // The box is centred on its object, so the object sits half a thickness down: centre at -7,
    // top face exactly at kGroundTop. With no RigidBody it stays static.
    ground.transform.SetPosition({0.0f, kGroundTop - kThickness * 0.5f, 0.0f});
    auto& box = ground.AddComponent<Engine::BoxCollider>();
    box.size = {60.0f, kThickness, 4.0f};
    ground.AddComponent<MeshRenderer>(Primitive::Box, vec4{0.35f, 0.62f, 0.3f, 1.0f}, vec3(0.0f),
                                      box.size);
}

// A ball's body: a dynamic sphere of unit mass.
void AddBallBody(SceneObject& o) {
    // The mesh scale is a diameter and the collider takes a radius; both come from kBallRadius so
    // that the drawn ball and the solid one agree.
    o.AddComponent<MeshRenderer>(Primitive::Sphere, kBallColour, vec3(0.0f),
                                 vec3(2.0f * kBallRadius));
    o.AddComponent<Engine::RigidBody>().mass = 1.0f;
    o.AddComponent<Engine::SphereCollider>().radius = kBallRadius;
}

void BuildThrow(SandboxScene& scene) {
    MakeCamera({0.0f, 1.0f}, 8.0f);
    MakeGround();

    SceneObject& ballObject = SceneObject::Create("Ball");
    ballObject.transform.SetPosition({-2.5f, -3.0f, 0.0f});
    AddBallBody(ballObject);
    // This ball alone carries Ball, the behaviour the input drives; the loose ones from the
    // template have just the mesh and body of AddBallBody.
    scene.ball = &ballObject.AddComponent<Ball>();

    Trajectory& trajectory = BuildThrowPreview();
    scene.trajectory = &trajectory;

    SceneObject& input = SceneObject::Create("InputTest");
    scene.input = &input.AddComponent<InputTest>();
    scene.input->ball = scene.ball;
    scene.input->trajectory = &trajectory;

    SceneObject& balls = SceneObject::Create("Balls");
    scene.ballSpawner = &balls.AddComponent<BallSpawner>();
    // The prefab has to be set before the first SpawnBall below; the same goes for TreePrefab and
    // SpawnTree.
    scene.ballSpawner->BallPrefab = Engine::Templates::Find("SandboxBall");
    for (const vec3 at : {vec3{1.0f, 0.0f, 0.0f}, vec3{1.6f, 1.5f, 0.0f}, vec3{2.2f, 3.0f, 0.0f}})
        scene.ballSpawner->SpawnBall(at);

    SceneObject& trees = SceneObject::Create("Trees");
    scene.treeSpawner = &trees.AddComponent<TreeSpawner>();
    scene.treeSpawner->TreePrefab = Engine::Templates::Find("SandboxTree");
    scene.treeSpawner->SpawnTree({-0.5f, kGroundTop, 0.0f});
    scene.treeSpawner->SpawnTree({3.2f, kGroundTop, 0.0f});
}

// The parts form a chain: root, Rotate, Scale, then Muzzle with its blast. Turning Rotate
// therefore swings the barrel and muzzle together while the base stays put, and stretching Scale
// along z carries the muzzle with the barrel's end.
void BuildCannon(SandboxScene& scene) {
    MakeCamera({0.0f, 2.0f}, 10.0f);
    MakeGround();

    SceneObject& root = SceneObject::Create("Cannon");
    root.transform.SetPosition({-3.5f, kGroundTop + 0.6f, 0.0f});
    // The barrel aims along its local z; turned a quarter about y, that is the screen's +x, and
    // the aiming turn about local x lifts it toward +y.
    root.transform.SetRotation(glm::angleAxis(glm::radians(90.0f), vec3(0.0f, 1.0f, 0.0f)));
    root.AddComponent<MeshRenderer>(Primitive::Box, vec4{0.3f, 0.25f, 0.22f, 1.0f}, vec3(0.0f),
                                    vec3{1.2f, 0.6f, 1.2f});
    SceneObject& rotate = root.CreateChild("Rotate");
    SceneObject& scale = rotate.CreateChild("Scale");
    // A cylinder stands along y and is twice its y scale long, here 1.2. The quarter turn about x
    // lays it along z, and the offset of 0.6 puts its back end on the pivot, so it reaches from z
    // 0 to 1.2, where the muzzle is.
    scale.AddComponent<MeshRenderer>(Primitive::Cylinder, vec4{0.2f, 0.2f, 0.24f, 1.0f},
                                     vec3{0.0f, 0.0f, 0.6f}, vec3{0.45f, 0.6f, 0.45f},
                                     glm::angleAxis(glm::radians(90.0f), vec3(1.0f, 0.0f, 0.0f)));
    SceneObject& muzzle = scale.CreateChild("Muzzle");
    muzzle.transform.SetLocalPosition({0.0f, 0.0f, 1.2f});
    SceneObject& blast = muzzle.CreateChild("Explosion");
    auto& explosion = blast.AddComponent<Engine::ParticleSystem>();
    // Nothing bursts when the scene starts; the effect waits until it is played.
    explosion.playOnAwake = false;
    explosion.duration = 0.1f;
    explosion.startLifetime = 0.5f;

    auto& animator = root.AddComponent<Engine::Animator>();
    (void)animator;
    Cannon& cannon = root.AddComponent<Cannon>();
    cannon.CannonRotate = &rotate;
    cannon.CannonScale = &scale;
    cannon.BulletPosition = &muzzle;
    cannon.ExplosionParticle = &explosion;
    cannon.ShootForceRatio = 0.25f;  // a charge that keeps the predicted flight on screen
    scene.cannon = &cannon;

    SceneObject& roof = SceneObject::Create("Roof");
    roof.transform.SetPosition({3.0f, kGroundTop + 2.0f, 0.0f});
    roof.AddComponent<MeshRenderer>(Primitive::Box, vec4{0.7f, 0.3f, 0.25f, 1.0f}, vec3(0.0f),
                                    vec3{2.0f, 0.3f, 1.0f});
    cannon.Roof = &roof;

    // The body the prediction reads: a cannon ball waiting out of play.
    SceneObject& ball = SceneObject::Create("CannonBall");
    AddBallBody(ball);
    // Only this ball gets drag here, since AddBallBody sets mass alone. Changing it alters the
    // body the prediction reads, not the balls of the throw scene.
    ball.GetComponent<Engine::RigidBody>()->drag = 0.1f;
    // Inactive, it neither falls nor collides, yet Projectile can still reach it through the
    // pointer set below.
    ball.SetActive(false);

    // The prediction and its line share the cannon's root object, so both go when the cannon does.
    scene.projectile = &root.AddComponent<Projectile>();
    scene.projectile->Ball = &ball;
    scene.line = &root.AddComponent<Engine::LineRenderer>();
    scene.line->color = {1.0f, 0.85f, 0.2f, 1.0f};
    scene.line->width = 0.08f;
}

void BuildMissile(SandboxScene& scene) {
    MakeCamera({0.0f, 3.0f}, 10.0f);
    MakeGround();

    SceneObject& target = SceneObject::Create("Target");
    // The cylinder is 1 unit tall at y scale 0.5, so a centre half a unit up stands it on the
    // ground.
    target.transform.SetPosition({3.5f, kGroundTop + 0.5f, 0.0f});
    target.AddComponent<MeshRenderer>(Primitive::Cylinder, vec4{0.9f, 0.2f, 0.2f, 1.0f}, vec3(0.0f),
                                      vec3{1.0f, 0.5f, 1.0f});
    scene.target = &target;

    SceneObject& missileObject = SceneObject::Create("Missile");
    missileObject.transform.SetPosition({-3.5f, kGroundTop + 0.5f, 0.0f});
    // The missile gets no body and no collider, so physics neither moves it nor reports it meeting
    // the target; its flight is up to the Missile component.
    missileObject.AddComponent<MeshRenderer>(Primitive::Capsule, vec4{0.8f, 0.8f, 0.85f, 1.0f},
                                             vec3(0.0f), vec3{0.4f, 0.4f, 0.4f});
    Missile& missile = missileObject.AddComponent<Missile>();
    missile.target = &target;
    missile.hight = 8.0f;
    missile.speed = 1.0f;
    scene.missile = &missile;
}

}  // namespace

// Compares with SandboxName, so each spelling is written once. The match is exact: "Throw" with a
// capital finds nothing. A new kind must join this list as well, or its name is never recognised.
std::optional<SandboxKind> SandboxKindNamed(std::string_view name) {
    for (SandboxKind kind : {SandboxKind::Throw, SandboxKind::Cannon, SandboxKind::Missile})
        if (name == SandboxName(kind)) return kind;
    return std::nullopt;
}

// The switch has no default, which lets a compiler warn when a new kind lacks a case; the return
// after it serves only a value outside the enumerators.
const char* SandboxName(SandboxKind kind) {
    switch (kind) {
        case SandboxKind::Throw:
            return "throw";
        case SandboxKind::Cannon:
            return "cannon";
        case SandboxKind::Missile:
            return "missile";
    }
    return "";
}

void RegisterSandboxTemplates() {
    // The same call also registers "Egg" and "Stone".
    RegisterProjectileTemplates();  // the preview's "Dot"

    SceneObject& ball = Engine::Templates::Create("SandboxBall");
    AddBallBody(ball);

    // A trunk standing on its base, crowned with leaves; static, so balls bounce off it.
    SceneObject& tree = Engine::Templates::Create("SandboxTree");
    tree.AddComponent<MeshRenderer>(Primitive::Cylinder, vec4{0.45f, 0.3f, 0.17f, 1.0f},
                                    vec3{0.0f, 1.0f, 0.0f}, vec3{0.4f, 1.0f, 0.4f});
    tree.AddComponent<MeshRenderer>(Primitive::Sphere, vec4{0.2f, 0.55f, 0.25f, 1.0f},
                                    vec3{0.0f, 2.6f, 0.0f}, vec3(1.8f));
    auto& trunk = tree.AddComponent<Engine::CapsuleCollider>();
    // The tree's origin is at its base, so it is spawned at the ground's height. The capsule
    // covers the drawn trunk from y 0 to 2, and the crown's radius 0.9 is half its drawn 1.8. The
    // crown reaches down to 1.7, overlapping the trunk, so no gap is left between the two
    // colliders.
    trunk.center = {0.0f, 1.0f, 0.0f};
    trunk.radius = 0.2f;
    trunk.height = 2.0f;
    auto& crown = tree.AddComponent<Engine::SphereCollider>();
    crown.center = {0.0f, 2.6f, 0.0f};
    crown.radius = 0.9f;
}

SandboxScene BuildSandboxScene(SandboxKind kind) {
    SandboxScene scene;
    scene.kind = kind;
    switch (kind) {
        case SandboxKind::Throw:
            BuildThrow(scene);
            break;
        case SandboxKind::Cannon:
            BuildCannon(scene);
            break;
        case SandboxKind::Missile:
            BuildMissile(scene);
            break;
    }
    BuildHandOverlay();
    Engine::SceneObject::Create("ClickSparks").AddComponent<ClickSparks>();
    return scene;
}

}  // namespace Scenes
