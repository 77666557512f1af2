#include "scenes/formation_templates.h"

#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "combat/animator_paramater.h"
#include "combat/army_kinds.h"
#include "combat/bar.h"
#include "combat/effect.h"
#include "combat/fake_shepre.h"
#include "combat/hit_point_bar_view.h"
#include "combat/object_pooler.h"
#include "combat/shake_transform_s.h"
#include "combat/tags.h"
#include "combat/team_colour.h"
#include "combat/vines.h"
#include "data/unit_kinds.h"
#include "engine/anim/animator.h"
#include "engine/effects/particle_system.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/rope_renderer.h"
#include "engine/render/text_label.h"
#include "engine/rope/rope.h"
#include "engine/rope/rope_attachment.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/templates.h"

namespace Scenes {
namespace {

using Engine::MeshRenderer;
using Engine::Primitive;
using Engine::SceneObject;
using glm::vec3;
using glm::vec4;

// Tuned so a built formation settles and sleeps within a few seconds: the damping takes the
// swing out of the chains, and planks and units keep upright (a plank pinned at its middle
// with unequal loads would otherwise tip over).
constexpr int kRopeSegments = 6;
constexpr float kRopeDamping = 3.0f;         // per second, segments
constexpr float kRopeMassPerLength = 0.25f;  // kg per world unit
constexpr float kBodyDrag = 1.0f;            // per second, units, planks, decoys
constexpr float kBodyAngularDrag = 3.0f;
constexpr float kPlankMass = 1.0f;        // kg
constexpr float kUnitBodyCentre = -0.8f;  // below the unit's hanging point
// The throw's clip outlasts the 0.8 s before the projectile leaves: its forward swing peaks
// then, and the rest settles.
constexpr float kAttackClipSeconds = 1.0f;
constexpr float kUnitBarHeight = 0.12f;  // above the hanging point: over the head

void SetLayer(SceneObject& o, int layer) {
    o.layer = layer;
    for (const auto& c : o.Children()) SetLayer(*c, layer);
}

glm::quat TurnZ(float degrees) {
    return glm::angleAxis(glm::radians(degrees), vec3(0.0f, 0.0f, 1.0f));
}

void Part(SceneObject& o, Primitive p, vec4 colour, vec3 at, vec3 scale,
          glm::quat turn = {1, 0, 0, 0}) {
    o.AddComponent<MeshRenderer>(p, colour, at, scale, turn);
}

// An eye: a white ball with the pupil set into its front, so a face reads from afar.
void Eye(SceneObject& o, vec3 at, float size, vec4 pupil) {
    Part(o, Primitive::Sphere, {1.0f, 1.0f, 1.0f, 1}, at, vec3(size * 1.7f));
    Part(o, Primitive::Sphere, pupil, at + vec3(0, 0, -size * 0.5f), vec3(size));
}

// A bar of hit points: a dark frame, a green fill whose x scale is the share left (it shrinks
// toward its left end), and the percentage text in front. Returns the bar's root.
struct TeamShapes {
    std::vector<Engine::Ref<SceneObject>> player, enemy;
};

// The side's shape at `at`: a disc for the player's side, a diamond for the enemy's, light
// with a dark rim so it reads on either colour. Both start hidden; TeamColour shows the one
// of the side once the player asks for shapes.
void AddTeamShapes(SceneObject& parent, vec3 at, float size, TeamShapes& shapes) {
    const vec4 light{0.97f, 0.97f, 0.92f, 1.0f}, rim{0.08f, 0.08f, 0.1f, 1.0f};
    // A flat round lid turned to the camera (a cylinder's axis along the depth).
    const glm::quat facing = glm::angleAxis(glm::radians(90.0f), vec3(1.0f, 0.0f, 0.0f));
    SceneObject& disc = parent.CreateChild("PlayerShape");
    disc.transform.SetLocalPosition(at);
    Part(disc, Primitive::Cylinder, rim, {0, 0, 0.01f}, {size * 1.25f, 0.02f, size * 1.25f},
         facing);
    Part(disc, Primitive::Cylinder, light, {0, 0, 0}, {size, 0.02f, size}, facing);
    disc.SetActive(false);
    SceneObject& diamond = parent.CreateChild("EnemyShape");
    diamond.transform.SetLocalPosition(at);
    const glm::quat turned = TurnZ(45.0f);
    Part(diamond, Primitive::Box, rim, {0, 0, 0.01f}, {size * 0.95f, size * 0.95f, 0.02f}, turned);
    Part(diamond, Primitive::Box, light, {0, 0, 0}, {size * 0.7f, size * 0.7f, 0.02f}, turned);
    diamond.SetActive(false);
    shapes.player.emplace_back(&disc);
    shapes.enemy.emplace_back(&diamond);
}

struct HpBar {
    SceneObject* root;
    SceneObject* fill;
    Engine::TextLabel* text;
    MeshRenderer* fillLook;
    TeamShapes shapes;
};
HpBar MakeHpBar(SceneObject& parent, vec3 at, float width, Presentation presentation) {
    constexpr float kHeight = 0.2f;
    SceneObject& root = parent.CreateChild("hpBar");
    root.transform.SetLocalPosition(at);
    Part(root, Primitive::Box, {0.08f, 0.08f, 0.1f, 1.0f}, {0, 0, 0.02f},
         {width + 0.06f, kHeight + 0.06f, 0.02f});
    Part(root, Primitive::Box, {0.24f, 0.24f, 0.26f, 1.0f}, {0, 0, 0.01f}, {width, kHeight, 0.02f});
    SceneObject& fill = root.CreateChild("hpProcess");
    fill.transform.SetLocalPosition({-width * 0.5f, 0.0f, 0.0f});
    // The fill takes its side's colour once the level tags the owner (TeamColour).
    auto& fillLook =
        fill.AddComponent<MeshRenderer>(Primitive::Box, TeamColour::kNeutral,
                                        vec3{width * 0.5f, 0, 0}, vec3{width, kHeight, 0.02f});
    SceneObject& textObject = root.CreateChild("hpTxt");
    auto& text = textObject.AddComponent<Engine::TextLabel>();
    text.text = "100%";
    text.size = 0.24f;
    text.anchoredPosition3D = {0.0f, 0.0f, -0.1f};
    TeamShapes shapes;
    AddTeamShapes(root, {-width * 0.5f - 0.2f, 0.0f, -0.05f}, 0.26f, shapes);
    if (presentation == Presentation::Built) {
        auto& view = root.AddComponent<HitPointBarView>();
        view.text = &text;
        view.halfWidth = width * 0.5f + 0.05f;
        view.halfHeight = kHeight;
    }
    return {&root, &fill, &text, &fillLook, std::move(shapes)};
}

// The side's colour on the marks, once the level tags the owner.
void PaintTeamColour(SceneObject& root, std::vector<Engine::Ref<MeshRenderer>> marks,
                     const TeamShapes& shapes, Presentation presentation) {
    if (presentation != Presentation::Built) return;
    auto& colour = root.AddComponent<TeamColour>();
    colour.marks = std::move(marks);
    colour.playerShapes = shapes.player;
    colour.enemyShapes = shapes.enemy;
}

// The monster's looks, built around the middle of its body (the `mesh` object).
void ChickenModel(SceneObject& m) {
    Part(m, Primitive::Sphere, {0.97f, 0.97f, 0.93f, 1}, {0, 0, 0}, {0.75f, 0.85f, 0.75f});
    Part(m, Primitive::Sphere, {0.97f, 0.97f, 0.93f, 1}, {0, 0.5f, 0}, {0.45f, 0.45f, 0.45f});
    Part(m, Primitive::Sphere, {0.9f, 0.1f, 0.1f, 1}, {0, 0.78f, 0}, {0.14f, 0.2f, 0.3f});
    Part(m, Primitive::Box, {1.0f, 0.6f, 0.1f, 1}, {0, 0.48f, -0.25f}, {0.12f, 0.08f, 0.2f});
    Eye(m, {0.12f, 0.56f, -0.2f}, 0.06f, {0.05f, 0.05f, 0.05f, 1});
    Eye(m, {-0.12f, 0.56f, -0.2f}, 0.06f, {0.05f, 0.05f, 0.05f, 1});
    Part(m, Primitive::Cylinder, {1.0f, 0.75f, 0.1f, 1}, {0.15f, -0.5f, 0}, {0.06f, 0.15f, 0.06f});
    Part(m, Primitive::Cylinder, {1.0f, 0.75f, 0.1f, 1}, {-0.15f, -0.5f, 0}, {0.06f, 0.15f, 0.06f});
}
void KongModel(SceneObject& m) {
    const vec4 fur{0.38f, 0.24f, 0.12f, 1};
    Part(m, Primitive::Capsule, fur, {0, 0, 0}, {0.8f, 0.45f, 0.6f});
    Part(m, Primitive::Sphere, fur, {0, 0.55f, 0}, {0.5f, 0.5f, 0.5f});
    Part(m, Primitive::Sphere, {0.85f, 0.7f, 0.5f, 1}, {0, 0.5f, -0.18f}, {0.32f, 0.28f, 0.2f});
    Part(m, Primitive::Capsule, fur, {0.45f, -0.1f, 0}, {0.2f, 0.35f, 0.2f}, TurnZ(15));
    Part(m, Primitive::Capsule, fur, {-0.45f, -0.1f, 0}, {0.2f, 0.35f, 0.2f}, TurnZ(-15));
    Eye(m, {0.11f, 0.64f, -0.22f}, 0.065f, {0.05f, 0.05f, 0.05f, 1});
    Eye(m, {-0.11f, 0.64f, -0.22f}, 0.065f, {0.05f, 0.05f, 0.05f, 1});
    Part(m, Primitive::Box, {0.22f, 0.13f, 0.07f, 1}, {0, 0.74f, -0.2f},
         {0.34f, 0.06f, 0.1f});  // brow
}
void GodzilaModel(SceneObject& m) {
    const vec4 scales{0.2f, 0.55f, 0.25f, 1};
    Part(m, Primitive::Capsule, scales, {0, 0, 0}, {0.6f, 0.5f, 0.6f});
    Part(m, Primitive::Sphere, scales, {0, 0.6f, -0.1f}, {0.4f, 0.35f, 0.5f});
    for (int i = 0; i < 3; ++i)
        Part(m, Primitive::Box, {0.85f, 0.9f, 0.75f, 1},
             {0, 0.35f - 0.3f * static_cast<float>(i), 0.3f}, {0.05f, 0.18f, 0.18f},
             glm::angleAxis(glm::radians(45.0f), vec3(1, 0, 0)));
    Part(m, Primitive::Cylinder, scales, {0, -0.55f, 0.35f}, {0.18f, 0.3f, 0.18f},
         glm::angleAxis(glm::radians(50.0f), vec3(1, 0, 0)));
    Part(m, Primitive::Sphere, {1.0f, 0.85f, 0.1f, 1}, {0.12f, 0.68f, -0.3f},
         {0.07f, 0.07f, 0.07f});
    Part(m, Primitive::Sphere, {1.0f, 0.85f, 0.1f, 1}, {-0.12f, 0.68f, -0.3f},
         {0.07f, 0.07f, 0.07f});
}
void DarkvanderModel(SceneObject& m) {
    const vec4 black{0.03f, 0.03f, 0.05f, 1};  // darker than a Kong under a red scarf
    Part(m, Primitive::Capsule, black, {0, 0, 0}, {0.65f, 0.45f, 0.55f});
    Part(m, Primitive::Sphere, black, {0, 0.58f, 0}, {0.46f, 0.46f, 0.46f});
    Part(m, Primitive::Box, {0.3f, 0.3f, 0.35f, 1}, {0, 0.5f, -0.22f}, {0.3f, 0.12f, 0.05f});
    Part(m, Primitive::Sphere, {0.9f, 0.1f, 0.1f, 1}, {0.1f, 0.62f, -0.22f}, {0.06f, 0.06f, 0.06f});
    Part(m, Primitive::Sphere, {0.9f, 0.1f, 0.1f, 1}, {-0.1f, 0.62f, -0.22f},
         {0.06f, 0.06f, 0.06f});
    Part(m, Primitive::Cylinder, {1.0f, 0.15f, 0.1f, 1}, {0.45f, 0.1f, -0.1f},
         {0.06f, 0.45f, 0.06f}, TurnZ(-25));
    Part(m, Primitive::Box, {0.1f, 0.1f, 0.12f, 1}, {0, -0.1f, 0.28f}, {0.8f, 0.9f, 0.04f});
}
void WolfModel(SceneObject& m) {
    const vec4 grey{0.55f, 0.57f, 0.6f, 1};
    Part(m, Primitive::Capsule, grey, {0, 0, 0}, {0.6f, 0.45f, 0.55f});
    Part(m, Primitive::Sphere, grey, {0, 0.55f, 0}, {0.42f, 0.4f, 0.42f});
    Part(m, Primitive::Box, {0.8f, 0.8f, 0.8f, 1}, {0, 0.48f, -0.25f}, {0.18f, 0.14f, 0.25f});
    Part(m, Primitive::Box, grey, {0.14f, 0.8f, 0}, {0.1f, 0.22f, 0.08f}, TurnZ(-15));
    Part(m, Primitive::Box, grey, {-0.14f, 0.8f, 0}, {0.1f, 0.22f, 0.08f}, TurnZ(15));
    Part(m, Primitive::Sphere, {0.95f, 0.8f, 0.1f, 1}, {0.1f, 0.6f, -0.2f}, {0.06f, 0.06f, 0.06f});
    Part(m, Primitive::Sphere, {0.95f, 0.8f, 0.1f, 1}, {-0.1f, 0.6f, -0.2f}, {0.06f, 0.06f, 0.06f});
    Part(m, Primitive::Capsule, grey, {0.2f, -0.45f, 0.25f}, {0.12f, 0.3f, 0.12f}, TurnZ(40));
}

// A kind's unit, named as its kind.
template <class Kind>
void UnitTemplate(void (*model)(SceneObject&), Presentation presentation) {
    SceneObject& root = Engine::Templates::Create(std::string(FindUnitKind(Kind::kKind)->name));
    auto& army = root.AddComponent<Kind>();
    auto& body = root.AddComponent<Engine::RigidBody>();
    body.mass = 1.0f;  // the level's unit record sets the real one
    body.drag = kBodyDrag;
    body.angularDrag = kBodyAngularDrag;
    body.freezeRotation = true;
    auto& capsule = root.AddComponent<Engine::CapsuleCollider>();
    capsule.center = {0.0f, kUnitBodyCentre, 0.0f};
    capsule.radius = 0.35f;
    capsule.height = 1.2f;
    capsule.direction = 1;
    auto& animator = root.AddComponent<Engine::Animator>();
    using Engine::ClipMotion;
    animator.clips = {{ClipMotion::Attack, AnimatorParamater::Atk, kAttackClipSeconds, false},
                      {ClipMotion::Laugh, AnimatorParamater::Laugh, 1.4f, false},
                      {ClipMotion::Win, AnimatorParamater::Win, 1.0f, true}};

    SceneObject& mesh = root.CreateChild("mesh");
    mesh.transform.SetLocalPosition({0.0f, kUnitBodyCentre, 0.0f});
    model(mesh);
    // The team's scarf round the neck, and a band low on the belly, in the side's colour.
    auto& scarf =
        mesh.AddComponent<MeshRenderer>(Primitive::Cylinder, TeamColour::kNeutral,
                                        vec3{0.0f, 0.3f, 0.0f}, vec3{0.64f, 0.085f, 0.64f});
    auto& knot = mesh.AddComponent<MeshRenderer>(Primitive::Sphere, TeamColour::kNeutral,
                                                 vec3{0.0f, 0.26f, -0.3f}, vec3{0.16f});
    auto& band =
        mesh.AddComponent<MeshRenderer>(Primitive::Cylinder, TeamColour::kNeutral,
                                        vec3{0.0f, -0.3f, 0.0f}, vec3{0.72f, 0.07f, 0.72f});
    auto& shaker = mesh.AddComponent<ShakeTransformS>();
    animator.model = &mesh;

    SceneObject& shot = root.CreateChild("posShot");
    shot.transform.SetLocalPosition({0.0f, kUnitBodyCentre + 0.3f, -0.3f});

    // Over the head, clear of the body it would hide.
    HpBar bar = MakeHpBar(root, {0.0f, kUnitBarHeight, -0.5f}, 0.7f, presentation);
    TeamShapes shapes = bar.shapes;
    // On the belly, over the band (TeamColour turns it to the camera: units face sideways).
    AddTeamShapes(mesh, {0.0f, -0.05f, 0.0f}, 0.3f, shapes);
    PaintTeamColour(root, {&scarf, &knot, &band, bar.fillLook}, shapes, presentation);

    army.posShot = &shot;
    army.collider = &capsule;
    army.rigid = &body;
    army.anim = &animator;
    army.mesh = &mesh;
    army.hpBar = bar.root;
    army.hpTxt = bar.text;
    army.hpProcess = bar.fill;
    army.shakeTrans = &shaker;
    SetLayer(root, kFormationLayer);
}

void RopeOn(SceneObject& o, float length, int segments, float thickness, vec4 colour) {
    auto& rope = o.AddComponent<Engine::Rope>();
    auto& look = o.AddComponent<Engine::RopeRenderer>();
    look.color = colour;
    look.width = thickness * 1.3f;
    rope.restLength = length;
    rope.segmentCount = segments;
    rope.thickness = thickness;
    rope.massPerLength = kRopeMassPerLength;
    rope.damping = kRopeDamping;
}

void VineTemplate(Presentation presentation) {
    SceneObject& root = Engine::Templates::Create("Vine");
    auto& vines = root.AddComponent<Vines>();
    RopeOn(root, kRopeLength, kRopeSegments, 0.08f, {0.3f, 0.55f, 0.18f, 1.0f});  // a green vine
    SceneObject& obiTrans = root.CreateChild("obiTrans");
    obiTrans.AddComponent<Engine::RopeAttachment>(Engine::RopeEnd::First);
    obiTrans.AddComponent<Engine::RopeAttachment>(Engine::RopeEnd::Last);
    SceneObject& position = root.CreateChild("position");
    position.transform.SetLocalPosition({0.0f, -kRopeLength, 0.0f});
    HpBar bar = MakeHpBar(root, {0.45f, -kRopeLength * 0.5f, -0.5f}, 0.6f, presentation);
    PaintTeamColour(root, {bar.fillLook}, bar.shapes, presentation);
    vines.hpProcess = bar.fill;
    vines.hpBar = bar.root;
    vines.hpTxt = bar.text;
    vines.position = &position;
    vines.obiTrans = &obiTrans;
    SetLayer(root, kFormationLayer);
}

SceneObject& EndPoint(SceneObject& plank, std::string_view name, float x) {
    SceneObject& end = plank.CreateChild(std::string(name));
    end.transform.SetLocalPosition({x, 0.0f, 0.0f});
    // The short rope a unit hangs from: its top held by the end point (the plank's body),
    // its lower end by whatever the level puts there.
    RopeOn(end, kUnitRopeLength, 2, 0.05f, {0.62f, 0.48f, 0.3f, 1.0f});
    end.AddComponent<Engine::RopeAttachment>(Engine::RopeEnd::First, &end);
    end.AddComponent<Engine::RopeAttachment>(Engine::RopeEnd::Last);
    return end;
}

void BarTemplate(Presentation presentation) {
    SceneObject& root = Engine::Templates::Create("Bar");
    auto& bar = root.AddComponent<Bar>();
    auto& body = root.AddComponent<Engine::RigidBody>();
    body.mass = kPlankMass;
    body.drag = kBodyDrag;
    body.angularDrag = kBodyAngularDrag;
    body.freezeRotation = true;
    auto& box = root.AddComponent<Engine::BoxCollider>();
    box.size = {kPlankWidth, 0.2f, 0.4f};

    SceneObject& model = root.CreateChild("model");
    Part(model, Primitive::Box, {0.6f, 0.4f, 0.2f, 1}, {0, 0, 0}, {kPlankWidth, 0.2f, 0.4f});
    auto& shaker = model.AddComponent<ShakeTransformS>();
    auto& left = model.AddComponent<MeshRenderer>(Primitive::Cylinder, vec4{0.45f, 0.3f, 0.15f, 1},
                                                  vec3{-kPlankWidth * 0.5f, 0, 0},
                                                  vec3{0.12f, 0.14f, 0.12f});
    auto& right =
        model.AddComponent<MeshRenderer>(Primitive::Cylinder, vec4{0.45f, 0.3f, 0.15f, 1},
                                         vec3{kPlankWidth * 0.5f, 0, 0}, vec3{0.12f, 0.14f, 0.12f});

    SceneObject& posLeft = EndPoint(root, Anchors::kPlankLeft, -kPlankWidth * 0.5f);
    SceneObject& posRight = EndPoint(root, Anchors::kPlankRight, kPlankWidth * 0.5f);
    HpBar hp = MakeHpBar(root, {0.0f, 0.3f, -0.5f}, 0.7f, presentation);
    PaintTeamColour(root, {hp.fillLook}, hp.shapes, presentation);

    bar.posLeft = &posLeft;
    bar.posRight = &posRight;
    bar.hpBar = hp.root;
    bar.hpTxt = hp.text;
    bar.hpProcess = hp.fill;
    bar.meshLeft = &left;
    bar.meshRight = &right;
    bar.shakeTrans = &shaker;
    SetLayer(root, kFormationLayer);
}

void DecoyTemplate() {
    SceneObject& root = Engine::Templates::Create("FakeShepre");
    auto& decoy = root.AddComponent<FakeShepre>();
    auto& body = root.AddComponent<Engine::RigidBody>();
    body.mass = 1.0f;
    body.drag = kBodyDrag;
    body.angularDrag = kBodyAngularDrag;
    auto& mesh = root.AddComponent<MeshRenderer>(Primitive::Sphere, vec4{0.5f, 0.5f, 0.5f, 1},
                                                 vec3{0.0f}, vec3{0.3f});
    decoy.mesh = &mesh;
    decoy.rigid = &body;
    SetLayer(root, kFormationLayer);
}

struct EffectLook {
    int count;
    float speed, startSize, endSize, gravity;
    vec4 startColour, endColour;
};

Engine::ParticleSystem& Burst(SceneObject& root, float duration, float lifetime,
                              const EffectLook& look) {
    auto& particles = root.AddComponent<Engine::ParticleSystem>();
    particles.duration = duration;
    particles.startLifetime = lifetime;
    particles.looping = false;
    particles.playOnAwake = true;
    particles.emissionCount = look.count;
    particles.startSpeed = look.speed;
    particles.startSize = look.startSize;
    particles.endSize = look.endSize;
    particles.gravityModifier = look.gravity;
    particles.startColor = look.startColour;
    particles.endColor = look.endColour;
    return particles;
}

SceneObject& EffectTemplate(const char* name, float duration, float lifetime,
                            const EffectLook& look) {
    SceneObject& root = Engine::Templates::Create(name);
    root.AddComponent<Effect>();
    Burst(root, duration, lifetime, look);
    return root;
}

}  // namespace

void RegisterFormationTemplates(Presentation presentation) {
    UnitTemplate<Chicken>(ChickenModel, presentation);
    UnitTemplate<Kong>(KongModel, presentation);
    UnitTemplate<Godzila>(GodzilaModel, presentation);
    UnitTemplate<Darkvander>(DarkvanderModel, presentation);
    UnitTemplate<Wolf>(WolfModel, presentation);
    VineTemplate(presentation);
    BarTemplate(presentation);
    DecoyTemplate();
    // Hot sparks for a hit; splinters of wood that fall for a broken plank.
    SceneObject& hit = EffectTemplate(
        "HitEffect", 0.2f, 0.6f,
        {22, 5.0f, 0.5f, 0.08f, 0.3f, {1.0f, 0.95f, 0.55f, 1.0f}, {1.0f, 0.45f, 0.1f, 0.0f}});
    // The flash of the impact itself: one big white glow that shrinks away at once.
    Burst(hit.CreateChild("Flash"), 0.01f, 0.16f,
          {1, 0.0f, 2.4f, 0.5f, 0.0f, {1.0f, 1.0f, 0.95f, 1.0f}, {1.0f, 0.9f, 0.6f, 0.0f}});
    EffectTemplate(
        "DayDutEffect", 0.4f, 1.2f,
        {28, 3.5f, 0.42f, 0.16f, 1.2f, {0.72f, 0.5f, 0.26f, 1.0f}, {0.45f, 0.3f, 0.15f, 0.0f}});
}

std::shared_ptr<ObjectPooler> MakeFormationPooler() {
    auto pooler = std::make_shared<ObjectPooler>();
    pooler->armyList = {""};  // entry 0 stands for None; entry i is kind i's template
    for (const UnitKind& kind : UnitKinds()) pooler->armyList.emplace_back(kind.name);
    pooler->EffectList = {"", "HitEffect", "DayDutEffect"};
    pooler->Bullets = {"", "Egg", "Stone"};  // projectile_templates.h
    pooler->Bar = "Bar";
    pooler->Vine = "Vine";
    pooler->fakeShpere = "FakeShepre";
    return pooler;
}

}  // namespace Scenes
