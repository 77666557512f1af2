/*
 * Outlines what would fall if the rope or plank pointed at broke, and captions it with the counts.
 * OnUpdate settles the target and computes the falling set afresh through Point; OnLateUpdate then
 * draws from that state, after the target has been settled for the frame. The outlines come from a
 * pool of line renderers that grows as needed and is reused from frame to frame. With
 * followPointer off, the target stays as set through the Point functions.
 */
#include "designer/what_falls_overlay.h"

#include <cmath>
#include <glm/glm.hpp>
#include <limits>

#include "combat/army.h"
#include "combat/bar.h"
#include "combat/vines.h"
#include "engine/devices/input.h"
#include "engine/render/line_renderer.h"
#include "engine/render/text_label.h"
#include "engine/rope/rope.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/scene_object.h"
#include "engine/view/camera.h"

namespace {

using glm::vec3;
using glm::vec4;

constexpr float kPickRadius = 0.6f;  // world units from a rope or plank
constexpr float kNear = -3.0f;       // in front of the formations, toward the camera
constexpr vec4 kPointed{1.0f, 1.0f, 1.0f, 0.95f};
constexpr vec4 kFalls{1.0f, 0.45f, 0.1f, 0.85f};
constexpr vec4 kPlayerUnit{0.35f, 0.7f, 1.0f, 0.95f};
constexpr vec4 kEnemyUnit{1.0f, 0.3f, 0.25f, 0.95f};

std::vector<vec3> RopePoints(const Vines& rope) {
    // Without a Rope component the list is empty, so the rope can be neither picked nor outlined.
    if (const auto* r = rope.GetSceneObject().GetComponent<Engine::Rope>()) return r->Points();
    return {};
}

std::vector<vec3> PlankPoints(const Bar& plank) {
    // Both end points are needed for a line; a plank lacking one is left out of picking and
    // drawing.
    if (!plank.posLeft || !plank.posRight) return {};
    return {plank.posLeft->transform.Position(), plank.posRight->transform.Position()};
}

float DistanceToSegment(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    // How far along the segment the nearest point lies, held to 0..1 so that it never leaves the
    // segment. For a (0,0), b (2,0) and p (5,4), 10 / 4 = 2.5 becomes 1, the nearest point is b
    // and the distance 5. A segment of no length uses t = 0, which also avoids dividing by zero.
    const float t = len2 > 0.0f ? glm::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + ab * t));
}

float DistanceToLine(glm::vec2 p, const std::vector<vec3>& points) {
    // Fewer than two points leave this huge value, which no pick radius reaches. Depth plays no
    // part, as the points are cut down to x and y.
    float best = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i + 1 < points.size(); ++i)
        best = std::min(best, DistanceToSegment(p, points[i], points[i + 1]));
    return best;
}

std::vector<vec3> AtFront(std::vector<vec3> points) {
    for (vec3& p : points) p.z = kNear;
    return points;
}

std::vector<vec3> Ring(vec3 centre, float radius) {
    std::vector<vec3> points;
    constexpr int kSides = 24;
    // The last step repeats the first point, 25 points for 24 sides, to close the ring.
    for (int i = 0; i <= kSides; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / kSides;
        points.push_back({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a), kNear});
    }
    return points;
}

// Units hang below their end point; their looks are built around the middle of the body.
vec3 UnitCentre(const Army& unit) {
    return unit.mesh ? unit.mesh->transform.Position() : unit.GetTransform().Position();
}

std::string Plural(std::size_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

WhatFallsOverlay& WhatFallsOverlay::Create() {
    Engine::SceneObject& o = Engine::SceneObject::Create("WhatFalls");
    WhatFallsOverlay& overlay = o.AddComponent<WhatFallsOverlay>();
    for (auto& caption : overlay.captions_) {
        Engine::SceneObject& text = o.CreateChild("Caption");
        auto& label = text.AddComponent<Engine::TextLabel>();
        label.size = 0.4f;
        label.color = {1.0f, 0.95f, 0.75f, 1.0f};
        // Stays off until Draw has a text for it and a camera to place it by.
        label.enabled = false;
        caption = &label;
    }
    return overlay;
}

// At most one of the two targets is set at a time, so each Point clears the other. The falling set
// is a snapshot, which is why OnUpdate calls Point again while the overlay is shown.
void WhatFallsOverlay::Point(const Vines& rope) {
    pointedPlank = nullptr;
    pointedRope = &rope;
    falling = WhatFallsIfBroken(rope);
}

void WhatFallsOverlay::Point(const Bar& plank) {
    pointedRope = nullptr;
    pointedPlank = &plank;
    falling = WhatFallsIfBroken(plank);
}

void WhatFallsOverlay::PointAtNothing() {
    pointedRope = nullptr;
    pointedPlank = nullptr;
    falling = {};
}

// Reads like "2 units fall: 1 player, 1 enemy; 3 planks, 2 ropes". Draw splits the text at "; "
// into its two lines, so that separator must occur once only.
std::string WhatFallsOverlay::Caption() const {
    if (!pointedRope && !pointedPlank) return {};
    const std::size_t units = falling.units.size();
    std::string text = units == 0 ? std::string("no unit falls")
                                  : Plural(units, "unit falls", "units fall") + ": " +
                                        std::to_string(falling.playerUnits) + " player, " +
                                        std::to_string(falling.enemyUnits) + " enemy";
    return text + "; " + Plural(falling.planks.size(), "plank", "planks") + ", " +
           Plural(falling.ropes.size(), "rope", "ropes");
}

void WhatFallsOverlay::OnUpdate() {
    // Tested before the early return, or a hidden overlay could not be switched on again.
    if (Engine::Input::GetKeyDown(Engine::KeyCode::W)) shown = !shown;
    if (!shown) return;
    if (followPointer) {
        PickUnderPointer();
    } else if (pointedRope) {
        Point(*pointedRope);  // the formation may have changed since
    } else if (pointedPlank) {
        Point(*pointedPlank);
    }
}

void WhatFallsOverlay::PickUnderPointer() {
    const Engine::Camera* camera = Engine::Camera::Main();
    // Without a camera the pointer has no place in the world, so the old target is dropped.
    if (!camera) return PointAtNothing();
    const glm::vec2 screen = Engine::Input::PointerPosition();
    const glm::vec2 at = camera->ScreenToWorldPoint({screen.x, screen.y, 0.0f});
    // Starting from the pick radius makes it the limit as well: anything farther than 0.6 never
    // becomes the best.
    float best = kPickRadius;
    const Vines* rope = nullptr;
    const Bar* plank = nullptr;
    for (const Vines* v : Engine::FindActive<Vines>())
        if (const float d = DistanceToLine(at, RopePoints(*v)); d < best) {
            best = d;
            rope = v;
        }
    // A plank wins a tie: it is drawn over the rope that carries it.
    for (const Bar* b : Engine::FindActive<Bar>())
        if (const float d = DistanceToLine(at, PlankPoints(*b)); d <= best) {
            best = d;
            plank = b;
            // Cleared so that the rope found earlier does not remain beside a plank that beat it.
            rope = nullptr;
        }
    if (plank) return Point(*plank);
    if (rope) return Point(*rope);
    PointAtNothing();
}

void WhatFallsOverlay::OnLateUpdate() {
    Draw();
}

// Hands out the pool's next renderer and advances `used`. Callers start at 0 and take one at a
// time, so `used` never exceeds the pool's size and a new renderer belongs at its end.
Engine::LineRenderer& WhatFallsOverlay::Line(std::size_t& used) {
    if (used == lines_.size() || !lines_[used]) {
        Engine::SceneObject& o = GetSceneObject().CreateChild("Outline");
        auto& line = o.AddComponent<Engine::LineRenderer>();
        if (used == lines_.size()) {
            lines_.emplace_back(&line);
        } else {
            // This slot's renderer no longer exists; replacing it in place keeps the other slots
            // at their indexes.
            lines_[used] = &line;
        }
    }
    Engine::LineRenderer& line = *lines_[used++];
    // An earlier Draw may have switched it off as a leftover.
    line.enabled = true;
    return line;
}

void WhatFallsOverlay::Draw() {
    std::size_t used = 0;
    const bool any = shown && (pointedRope || pointedPlank);
    if (any) {
        const auto outline = [&](std::vector<vec3> points, vec4 colour, float width) {
            // Returns before a renderer is taken, so an object without a drawable line uses up no
            // slot of the pool.
            if (points.size() < 2) return;
            Engine::LineRenderer& line = Line(used);
            line.SetPositions(AtFront(std::move(points)));
            line.color = colour;
            line.width = width;
        };
        // Each reference is tested before use, as an object may have gone since the set was taken.
        for (const auto& r : falling.ropes)
            if (r) outline(RopePoints(*r), kFalls, 0.16f);
        for (const auto& p : falling.planks)
            if (p) outline(PlankPoints(*p), kFalls, 0.32f);
        for (const auto& u : falling.units)
            if (u)
                outline(Ring(UnitCentre(*u), 0.7f),
                        u->team == TeamType::Player ? kPlayerUnit : kEnemyUnit, 0.12f);
        // The target's outline is narrower than the falling ones: on a plank that falls itself,
        // 0.14 lies within 0.32 and both colours can be seen.
        if (pointedRope) outline(RopePoints(*pointedRope), kPointed, 0.1f);
        if (pointedPlank) outline(PlankPoints(*pointedPlank), kPointed, 0.14f);
    }
    // Switches off what the last frame used and this one does not: with 9 renderers and 4 used,
    // numbers 4 to 8. When the overlay is hidden none is used, so all go off.
    for (std::size_t i = used; i < lines_.size(); ++i)
        if (lines_[i]) lines_[i]->enabled = false;
    // Two lines across the top of the view, under the screen's counters.
    const std::string text = any ? Caption() : std::string();
    // An empty text has no separator, so both lines come out empty and both labels are switched
    // off below.
    const auto split = text.find("; ");
    const std::string lines[2] = {text.substr(0, split),
                                  split == std::string::npos ? "" : text.substr(split + 2)};
    const Engine::Camera* camera = Engine::Camera::Main();
    for (int i = 0; i < 2; ++i) {
        const Engine::Ref<Engine::TextLabel>& label = captions_[static_cast<std::size_t>(i)];
        if (!label) continue;
        // The camera is part of this condition, so the code after the next check can use it
        // without a test of its own.
        label->enabled = any && camera && !lines[i].empty();
        if (!label->enabled) continue;
        label->text = lines[i];
        const vec3 eye = camera->ViewCentre();
        // Measured down from the top edge of the view: with an orthographicSize of 10 the lines
        // sit 7.6 and 7.05 above the centre. Placed anew each frame, they follow the camera.
        label->GetSceneObject().transform.SetPosition(
            {eye.x, eye.y + camera->orthographicSize - 2.4f - 0.55f * static_cast<float>(i),
             kNear});
    }
}
