/*
 * Draws damage numbers, splinters and rope ends from two fixed pools of child objects. OnHit shows
 * the damage and remembers the target and the frame; OnSupportBroke, which is told no place, uses
 * that target if it runs later in the same frame. Both pools are handed out in turn, and an age
 * below zero marks an idle entry. OnUpdate moves and ages the running entries and switches them
 * off at the end of their life.
 */
#include "presentation/impact_feedback.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "battle/match_hooks.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/text_label.h"
#include "engine/rope/rope.h"
#include "engine/scene/scene_object.h"
#include "engine/time/time.h"

namespace {

constexpr float kGravity = 9.81f;
constexpr float kNumberRise = 1.1f;    // world units over a number's life
constexpr float kAboveTarget = 0.45f;  // world units over the object's own point
constexpr float kFrontDepth = -2.0f;   // in front of the formations and the preview
constexpr glm::vec4 kWood{0.66f, 0.45f, 0.22f, 1.0f};
constexpr glm::vec4 kVine{0.3f, 0.55f, 0.18f, 1.0f};

// Splinters fly out on fixed paths: up and to both sides, turning as they go.
struct Splinter {
    // World units per second at launch; gravity bends the path from there.
    glm::vec2 velocity;
    float spin;
    float length;
};
constexpr Splinter kSplinters[] = {
    {{-2.6f, 3.4f}, 7.0f, 0.42f}, {{2.9f, 3.0f}, -8.0f, 0.36f}, {{-1.2f, 4.6f}, -5.0f, 0.3f},
    {{1.5f, 4.2f}, 6.0f, 0.4f},   {{-3.4f, 1.6f}, 9.0f, 0.26f}, {{3.6f, 1.9f}, -7.5f, 0.32f},
};

glm::quat TurnZ(float radians) {
    return glm::angleAxis(radians, glm::vec3(0.0f, 0.0f, 1.0f));
}

}  // namespace

// Copies none of the members: the pools point at the other object's children, so the copy starts
// unbuilt and makes its own.
ImpactFeedback::ImpactFeedback(const ImpactFeedback& other) : Cloneable(other) {}

void ImpactFeedback::OnEnable() {
    hits_ = MatchHooks::Hit().Connect<&ImpactFeedback::OnHit>(*this);
    breaks_ = MatchHooks::SupportBroke().Connect<&ImpactFeedback::OnSupportBroke>(*this);
}

void ImpactFeedback::OnDisable() {
    hits_.Disconnect();
    breaks_.Disconnect();
}

void ImpactFeedback::OnStart() {
    // The public effects call this themselves when they come before the first frame; the engine's
    // own call then must not build the pools twice.
    if (built_) return;
    built_ = true;
    Engine::SceneObject& self = GetSceneObject();
    for (Number& n : numbers_) {
        Engine::SceneObject& o = self.CreateChild("DamageNumber");
        auto& label = o.AddComponent<Engine::TextLabel>();
        label.size = 0.62f;
        label.color = {1.0f, 0.92f, 0.3f, 1.0f};
        // Room for the longest text, "-2147483647" with 11 characters, so later numbers reuse the
        // storage.
        label.text.reserve(16);
        n.object = &o;
        n.label = &label;
        o.SetActive(false);
    }
    for (Piece& p : pieces_) {
        Engine::SceneObject& o = self.CreateChild("Piece");
        p.object = &o;
        p.look = &o.AddComponent<Engine::MeshRenderer>(Engine::Primitive::Box, kWood);
        o.SetActive(false);
    }
    ropePoints_.reserve(32);
}

void ImpactFeedback::OnHit(Turn /*side*/, std::string_view /*tag*/, std::int32_t damage,
                           const Engine::SceneObject& target) {
    // Hooks hand out what the game resolved; the object itself stays the game's.
    auto& object = const_cast<Engine::SceneObject&>(target);
    resolving_ = &object;
    resolvingFrame_ = Engine::Time::FrameCount();
    glm::vec3 at = target.transform.Position();
    // A rope is marked at its middle point, index 4 of 9, rather than at its object's position,
    // which remains the fallback when it gives no points.
    if (const auto* rope = target.GetComponent<Engine::Rope>()) {
        rope->GetPoints(ropePoints_);
        if (!ropePoints_.empty()) at = ropePoints_[ropePoints_.size() / 2];
    }
    ShowDamage(damage, at + glm::vec3(0.0f, kAboveTarget, 0.0f));
}

void ImpactFeedback::OnSupportBroke(SupportKind kind, std::string_view /*tag*/) {
    // Only a break inside the hit being resolved has a place to show it at.
    Engine::SceneObject* target = resolving_.Get();
    // The remembered target outlives its hit, so the frame number is compared as well: a break in
    // a later frame must not be drawn at an old target.
    if (!target || resolvingFrame_ != Engine::Time::FrameCount()) return;
    if (kind == SupportKind::Plank) {
        Splinters(target->transform.Position());
        return;
    }
    const auto* rope = target->GetComponent<Engine::Rope>();
    if (!rope) return;
    rope->GetPoints(ropePoints_);
    if (ropePoints_.size() < 2) return;
    const glm::vec3 end = ropePoints_.back();
    const glm::vec3 before = ropePoints_[ropePoints_.size() - 2];
    const glm::vec3 d = end - before;
    // Only the direction in the picture plane counts. When the last two points coincide there, the
    // division would fail, so the end is taken to hang straight down.
    const float len = std::sqrt(d.x * d.x + d.y * d.y);
    SnappedEnd(end, len > 1e-5f ? glm::vec3(d.x / len, d.y / len, 0.0f) : glm::vec3(0, -1, 0));
}

void ImpactFeedback::ShowDamage(std::int32_t damage, glm::vec3 at) {
    if (!built_) OnStart();
    // Slots go round in turn without a look at their age: a seventh number takes the first one's
    // slot even if that is still rising.
    Number& n = numbers_[static_cast<std::size_t>(nextNumber_)];
    nextNumber_ = (nextNumber_ + 1) % kNumbers;
    if (!n.object || !n.label) return;
    n.from = {at.x, at.y, kFrontDepth};
    n.age = 0.0f;
    std::string& text = n.label->text;
    text.assign(damage > 0 ? "-" : "");
    // Damage of 12 reads "-12"; zero or less reads "0" without a sign.
    text += std::to_string(damage > 0 ? damage : 0);
    n.object->transform.SetPosition(n.from);
    n.object->SetActive(true);
}

// Gives the next piece in turn, which may still be flying. A plank takes 6 of the 16, so a third
// plank within a piece's life cuts short the first two splinters of the first. Null means the
// piece's object or look is gone.
ImpactFeedback::Piece* ImpactFeedback::FreePiece() {
    Piece& p = pieces_[static_cast<std::size_t>(nextPiece_)];
    nextPiece_ = (nextPiece_ + 1) % kPieces;
    return p.object && p.look ? &p : nullptr;
}

void ImpactFeedback::Launch(Piece& p, glm::vec3 at, glm::vec3 size, glm::vec4 colour,
                            glm::vec3 velocity, float angle, float spin) {
    p.look->localScale = size;
    p.look->color = colour;
    p.velocity = velocity;
    p.angle = angle;
    p.spin = spin;
    p.age = 0.0f;
    // Half a unit behind the damage numbers, so these stay readable over the debris.
    p.object->transform.SetPosition({at.x, at.y, kFrontDepth + 0.5f});
    p.object->transform.SetRotation(TurnZ(angle));
    p.object->SetActive(true);
}

void ImpactFeedback::Splinters(glm::vec3 at) {
    if (!built_) OnStart();
    float angle = 0.3f;
    for (const Splinter& s : kSplinters) {
        Piece* p = FreePiece();
        if (!p) return;
        Launch(*p, at, {s.length, 0.07f, 0.07f}, kWood, {s.velocity.x, s.velocity.y, 0.0f}, angle,
               s.spin);
        angle += 1.1f;
    }
}

void ImpactFeedback::SnappedEnd(glm::vec3 at, glm::vec3 along) {
    if (!built_) OnStart();
    Piece* p = FreePiece();
    if (!p) return;
    constexpr float kLength = 0.55f;
    // The box is long along its own y axis, hence the quarter turn less: a rope pointing right
    // gives an angle of 0 - 90 degrees.
    const float angle = std::atan2(along.y, along.x) - 1.5707963f;
    // Hung from where it broke: its middle half a length further down the rope.
    Launch(*p, at + along * (kLength * 0.5f), {0.08f, kLength, 0.08f}, kVine, {0.4f, 0.6f, 0.0f},
           angle, 2.5f);
}

void ImpactFeedback::OnUpdate() {
    const float dt = Engine::Time::DeltaTime();
    for (Number& n : numbers_) {
        if (n.age < 0.0f || !n.object) continue;
        n.age += dt;
        const float t = n.age / kNumberSeconds;
        if (t >= 1.0f) {
            n.age = -1.0f;
            n.object->SetActive(false);
            continue;
        }
        // Rises fast and slows; stays solid for half its life, then fades.
        const float rise = kNumberRise * (1.0f - (1.0f - t) * (1.0f - t));
        n.object->transform.SetPosition(n.from + glm::vec3(0.0f, rise, 0.0f));
        if (n.label) {
            n.label->color.a = t < 0.5f ? 1.0f : 1.0f - (t - 0.5f) * 2.0f;
            // A pop at the start.
            n.label->size = 0.62f * (t < 0.12f ? 1.0f + 0.6f * (1.0f - t / 0.12f) : 1.0f);
        }
    }
    for (Piece& p : pieces_) {
        if (p.age < 0.0f || !p.object) continue;
        p.age += dt;
        if (p.age >= kPieceSeconds) {
            p.age = -1.0f;
            p.object->SetActive(false);
            continue;
        }
        // Velocity changes before the position uses it. A splinter launched upward at 3.4 peaks
        // after about 0.35 s, then falls until its time is up.
        p.velocity.y -= kGravity * dt;
        p.angle += p.spin * dt;
        Engine::Transform& t = p.object->transform;
        t.SetPosition(t.Position() + p.velocity * dt);
        t.SetRotation(TurnZ(p.angle));
    }
}

// The views point into the labels' own strings, so they hold only until a slot is reused. The
// order is that of the slots, not of age.
std::vector<std::string_view> ImpactFeedback::NumbersShown() const {
    std::vector<std::string_view> out;
    for (const Number& n : numbers_)
        if (n.age >= 0.0f && n.label) out.emplace_back(n.label->text);
    return out;
}
