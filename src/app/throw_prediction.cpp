/*
 * Works out which enemy target a throw would touch first, without running the physics. Capture
 * turns the active enemy colliders into world-space segments and polygons with bounds, and Predict
 * then steps a point through them, asking Touches about each target near enough to matter. Predict
 * sees only what the last Capture stored, so Capture has to run first and again once the enemy has
 * moved or been hit.
 */
#include "app/throw_prediction.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <string_view>

#include "combat/army.h"
#include "combat/bar.h"
#include "combat/tags.h"
#include "combat/vines.h"
#include "engine/math/segment_distance.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/sphere_collider.h"
#include "engine/rope/rope.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/templates.h"
#include "engine/time/time.h"

namespace App {
namespace {

using Engine::SegmentDistance;

// Distance from p to a convex polygon (0 inside).
float PolygonDistance(glm::vec2 p, const std::vector<glm::vec2>& poly) {
    // No corners means nothing to touch, so the answer is a distance beyond any reach.
    if (poly.empty()) return 1e9f;
    // Fewer than three corners enclose no area; such a shape is touched only along its edges.
    bool inside = poly.size() >= 3;
    float best = 1e9f;
    float sign = 0.0f;
    for (std::size_t i = 0; i < poly.size(); ++i) {
        const glm::vec2 a = poly[i], b = poly[(i + 1) % poly.size()];
        best = std::min(best, SegmentDistance(p, a, b));
        // The sign tells on which side of the edge p lies; p is inside when the signs agree,
        // whichever way the corners run. For the square (0,0) (2,0) (2,2) (0,2), the point (1,1)
        // gives 2 at each edge and the distance is 0. The point (3,1) gives 2 and then -2, so it
        // is outside, 1 from the nearest edge.
        const float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        if (cross != 0.0f) {
            if (sign == 0.0f) sign = cross;
            if ((cross > 0.0f) != (sign > 0.0f)) inside = false;
        }
    }
    return inside ? 0.0f : best;
}

void Grow(ThrowPrediction::Target& t, glm::vec2 p, float r) {
    t.lo = glm::min(t.lo, p - glm::vec2(r));
    t.hi = glm::max(t.hi, p + glm::vec2(r));
}

glm::vec2 XY(const glm::vec3& v) {
    return {v.x, v.y};
}

// The collider's outline in world space, as the physics builds it: local positions through
// the object's transform, radii by the larger of the x and y scales.
void AddShapes(ThrowPrediction::Target& t, const Engine::Collider& collider) {
    std::vector<Engine::Collider::ShapePiece> pieces;
    collider.AppendShapes(pieces);
    const Engine::Transform& tr = collider.GetSceneObject().transform;
    const glm::vec3 scale = tr.LossyScale();
    // Absolute values, since a mirrored object has a negative scale and a radius must not.
    const float radiusScale = std::max(std::abs(scale.x), std::abs(scale.y));
    const auto world = [&](glm::vec3 local) { return XY(tr.TransformPoint(local)); };
    for (const auto& piece : pieces) {
        using K = Engine::Collider::ShapePiece::Kind;
        if (piece.kind == K::Polygon) {
            std::vector<glm::vec2> poly;
            for (int i = 0; i < piece.count; ++i) {
                poly.push_back(world(piece.points[static_cast<std::size_t>(i)]));
                Grow(t, poly.back(), 0.0f);
            }
            t.polygons.push_back(std::move(poly));
            continue;
        }
        const glm::vec2 a = world(piece.a);
        const glm::vec2 b = piece.kind == K::Capsule ? world(piece.b) : a;
        const float r = piece.radius * radiusScale;
        t.segments.push_back({a.x, a.y, b.x, b.y});
        t.radii.push_back(r);
        Grow(t, a, r);
        Grow(t, b, r);
    }
}

}  // namespace

void ThrowPrediction::Capture() {
    // Starting over makes the indices of earlier hits meaningless: a Hit counts into the list of
    // the Capture before it.
    targets_.clear();
    // If the template or its sphere is missing, the radius keeps the value it had.
    if (const Engine::SceneObject* egg = Engine::Templates::Find("Egg"))
        if (const auto* sphere = egg->GetComponent<Engine::SphereCollider>()) {
            const glm::vec3 s = egg->transform.LossyScale();
            radius = sphere->radius * std::max(std::abs(s.x), std::abs(s.y));
        }
    std::vector<glm::vec3> points;
    for (Engine::Collider* collider : Engine::FindActive<Engine::Collider>()) {
        Engine::SceneObject& o = collider->GetSceneObject();
        if (o.IsDestroyScheduled()) continue;
        Target t;
        const std::string_view tag = o.tag;
        if (tag == Tags::kEnemy) {
            const Army* unit = o.GetComponent<Army>();
            // A dead unit is left out altogether, so a throw passes through its place, unlike a
            // broken rope or plank, which stays as an obstacle.
            if (!unit || unit->Hp <= 0) continue;
            t.kind = Kind::Unit;
        } else if (tag == Tags::kVineEnemy) {
            // A broken support still takes hits but holds nothing up any more.
            const Vines* rope = o.GetComponent<Vines>();
            t.kind = rope && rope->Hp > 0 ? Kind::Rope : Kind::Obstacle;
        } else if (tag == Tags::kBarEnemy) {
            const Bar* plank = o.GetComponent<Bar>();
            t.kind = plank && plank->Hp > 0 ? Kind::Plank : Kind::Obstacle;
        } else {
            continue;
        }
        t.object = Engine::Ref<Engine::SceneObject>(o);
        // The bounds start inside out, so the first Grow sets both corners.
        t.lo = glm::vec2(1e9f);
        t.hi = glm::vec2(-1e9f);
        if (const auto* rope = dynamic_cast<const Engine::Rope*>(collider)) {
            rope->GetPoints(points);
            const float r = 0.5f * rope->thickness;
            // Neighbouring points make one segment each, so 5 points give 4. With fewer than 2
            // points there is none, and the target is dropped below.
            for (std::size_t i = 1; i < points.size(); ++i) {
                const glm::vec2 a = XY(points[i - 1]), b = XY(points[i]);
                t.segments.push_back({a.x, a.y, b.x, b.y});
                t.radii.push_back(r);
                Grow(t, a, r);
                Grow(t, b, r);
            }
        } else {
            AddShapes(t, *collider);
        }
        if (t.segments.empty() && t.polygons.empty()) continue;
        targets_.push_back(std::move(t));
    }
    // With no targets this box stays inside out. Predict then finds its point outside at each step
    // and reports no hit.
    lo_ = glm::vec2(1e9f);
    hi_ = glm::vec2(-1e9f);
    for (const Target& t : targets_) {
        lo_ = glm::min(lo_, t.lo);
        hi_ = glm::max(hi_, t.hi);
    }
}

bool ThrowPrediction::Touches(const Target& t, glm::vec2 p) const {
    // A cheap test against the bounds, widened by the Egg's radius, spares the exact distances for
    // targets that are far off.
    if (p.x < t.lo.x - radius || p.x > t.hi.x + radius || p.y < t.lo.y - radius ||
        p.y > t.hi.y + radius)
        return false;
    for (std::size_t i = 0; i < t.segments.size(); ++i) {
        const glm::vec4& s = t.segments[i];
        // Two round shapes touch when their centre lines are no farther apart than both radii: a
        // rope of radius 0.05 and an Egg of 0.22 meet at 0.27.
        if (SegmentDistance(p, {s.x, s.y}, {s.z, s.w}) <= t.radii[i] + radius) return true;
    }
    for (const auto& poly : t.polygons)
        if (PolygonDistance(p, poly) <= radius) return true;
    return false;
}

ThrowPrediction::Hit ThrowPrediction::Predict(const glm::vec3& from, const glm::vec2& force,
                                              float floorY, int maxSteps) const {
    const float dt = Engine::Time::FixedDeltaTime();
    const glm::vec2 g = Engine::Physics::Gravity2D();
    glm::vec2 p = XY(from), v = force;
    // Step 0 tests the starting point before anything moves, so maxSteps moves give maxSteps + 1
    // tests.
    for (int step = 0; step <= maxSteps; ++step) {
        if (step > 0) {
            // The order changes the path: with a step of 0.02, gravity -10 and an upward speed of
            // 5, the speed drops to 4.8 first and the point rises 0.096, not 0.1.
            v += dt * g;
            p += dt * v;
        }
        if (p.y < floorY) break;
        // Past the targets and moving away, or below them and falling: it never comes back
        // (gravity pulls only down).
        const bool level = g.x == 0.0f;
        // A sideways pull could bring the throw back, so these early ends apply only when gravity
        // has no x part. Otherwise the floor and the step count end the loop.
        if ((level && p.x > hi_.x + radius && v.x >= 0.0f) ||
            (level && p.x < lo_.x - radius && v.x <= 0.0f) ||
            (level && p.y < lo_.y - radius && v.y <= 0.0f && g.y <= 0.0f))
            break;
        // Outside the box for now, but a later step may still enter it, so the flight goes on.
        if (p.x < lo_.x - radius || p.x > hi_.x + radius || p.y < lo_.y - radius ||
            p.y > hi_.y + radius)
            continue;
        // When two targets are touched in the same step, the one captured earlier wins.
        for (std::size_t i = 0; i < targets_.size(); ++i) {
            if (!Touches(targets_[i], p)) continue;
            // The obstacle ends the throw, so the empty result is returned at once and nothing
            // behind it is looked at.
            if (targets_[i].kind == Kind::Obstacle) return {};
            return {static_cast<int>(i)};
        }
    }
    return {};
}

}  // namespace App
