#include "bot/throw_prediction.h"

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
    if (poly.empty()) return 1e9f;
    bool inside = poly.size() >= 3;
    float best = 1e9f;
    float sign = 0.0f;
    for (std::size_t i = 0; i < poly.size(); ++i) {
        const glm::vec2 a = poly[i], b = poly[(i + 1) % poly.size()];
        best = std::min(best, SegmentDistance(p, a, b));
        const float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        if (cross != 0.0f) {
            if (sign == 0.0f) sign = cross;
            if ((cross > 0.0f) != (sign > 0.0f)) inside = false;
        }
    }
    return inside ? 0.0f : best;
}

// A box around the points given, grown by `reach` and by more than the rounding of
// SegmentDistance can take off a distance there: a point outside it is farther than `reach`
// from every segment between those points, as SegmentDistance works it out.
glm::vec4 SureBox(glm::vec2 lo, glm::vec2 hi, float reach) {
    const float scale = std::max(std::max(std::abs(lo.x), std::abs(hi.x)),
                                 std::max(std::abs(lo.y), std::abs(hi.y)));
    const float grow = reach + 1e-3f + 1e-5f * scale;
    return {lo.x - grow, lo.y - grow, hi.x + grow, hi.y + grow};
}

bool Outside(const glm::vec4& box, glm::vec2 p) {
    return p.x < box.x || p.y < box.y || p.x > box.z || p.y > box.w;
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

namespace {
bool SameShapes(const ThrowPrediction::Target& a, const ThrowPrediction::Target& b) {
    return a.kind == b.kind && a.hp == b.hp && a.object == b.object && a.segments == b.segments &&
           a.radii == b.radii && a.polygons == b.polygons && a.lo == b.lo && a.hi == b.hi;
}
}  // namespace

void ThrowPrediction::Capture() {
    std::vector<Target> before = std::move(targets_);
    const float radiusBefore = radius;
    targets_.clear();
    if (const Engine::SceneObject* egg = Engine::Templates::Find("Egg"))
        if (const auto* sphere = egg->GetComponent<Engine::SphereCollider>()) {
            const glm::vec3 s = egg->transform.LossyScale();
            radius = sphere->radius * std::max(std::abs(s.x), std::abs(s.y));
        }
    std::vector<glm::vec3> points;
    const auto enemyPart = [](const Engine::SceneObject& o) {
        const std::string_view tag = o.tag;
        return tag == Tags::kEnemy || tag == Tags::kVineEnemy || tag == Tags::kBarEnemy;
    };
    const std::vector<Engine::Collider*> colliders =
        Engine::FindActive<Engine::Collider>(enemyPart);
    // Room for all at once: a Target that moves house is copied, every vector in it.
    targets_.reserve(colliders.size());
    for (Engine::Collider* collider : colliders) {
        Engine::SceneObject& o = collider->GetSceneObject();
        if (o.IsDestroyScheduled()) continue;
        Target t;
        const std::string_view tag = o.tag;
        if (tag == Tags::kEnemy) {
            const Army* unit = o.GetComponent<Army>();
            if (!unit || unit->Hp <= 0) continue;
            t.kind = Kind::Unit;
            t.hp = unit->Hp;
        } else if (tag == Tags::kVineEnemy) {
            // A broken support still takes hits but holds nothing up any more.
            const Vines* rope = o.GetComponent<Vines>();
            t.kind = rope && rope->Hp > 0 ? Kind::Rope : Kind::Obstacle;
            t.hp = rope ? rope->Hp : 0;
        } else if (tag == Tags::kBarEnemy) {
            const Bar* plank = o.GetComponent<Bar>();
            t.kind = plank && plank->Hp > 0 ? Kind::Plank : Kind::Obstacle;
            t.hp = plank ? plank->Hp : 0;
        } else {
            continue;
        }
        t.object = Engine::Ref<Engine::SceneObject>(o);
        t.lo = glm::vec2(1e9f);
        t.hi = glm::vec2(-1e9f);
        if (const auto* rope = dynamic_cast<const Engine::Rope*>(collider)) {
            rope->GetPoints(points);
            const float r = 0.5f * rope->thickness;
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
    lo_ = glm::vec2(1e9f);
    hi_ = glm::vec2(-1e9f);
    for (const Target& t : targets_) {
        lo_ = glm::min(lo_, t.lo);
        hi_ = glm::max(hi_, t.hi);
    }
    sameAsBefore_ = radius == radiusBefore && before.size() == targets_.size() &&
                    std::equal(before.begin(), before.end(), targets_.begin(), SameShapes);
    BuildBuckets();
    BuildShortcuts();
}

void ThrowPrediction::BuildBuckets() {
    cellsX_ = cellsY_ = 0;
    cellStart_.clear();
    cellTargets_.clear();
    if (targets_.empty() || targets_.size() > 0xffff) return;
    constexpr int kMaxCells = 48;  // along the longer side
    const glm::vec2 extent = (hi_ - lo_) + glm::vec2(2.0f * radius);
    const float size = std::max(std::max(extent.x, extent.y) / kMaxCells, 0.05f);
    cellOrigin_ = lo_ - glm::vec2(radius);
    cellInverse_ = 1.0f / size;
    if (!std::isfinite(extent.x) || !std::isfinite(extent.y)) return;  // no cells: no hits
    cellsX_ = static_cast<int>(std::clamp(extent.x * cellInverse_, 0.0f, static_cast<float>(kMaxCells))) + 1;
    cellsY_ = static_cast<int>(std::clamp(extent.y * cellInverse_, 0.0f, static_cast<float>(kMaxCells))) + 1;
    const auto cellOf = [&](float v, float origin, int cells) {
        const float at = std::floor((v - origin) * cellInverse_);
        return static_cast<int>(std::clamp(at, 0.0f, static_cast<float>(cells - 1)));
    };
    // The cells a target's bounds (the throw's radius added) reach. A point is put in its cell
    // by the same sums, which never decrease as the point moves up or right, so a point within
    // a target's bounds lies in one of these cells, up to the last bit.
    const auto span = [&](const Target& t) {
        return glm::ivec4(cellOf(t.lo.x - radius, cellOrigin_.x, cellsX_),
                          cellOf(t.hi.x + radius, cellOrigin_.x, cellsX_),
                          cellOf(t.lo.y - radius, cellOrigin_.y, cellsY_),
                          cellOf(t.hi.y + radius, cellOrigin_.y, cellsY_));
    };
    // Counted, then filled in target order: each cell's list ascends.
    const std::size_t cells = static_cast<std::size_t>(cellsX_ * cellsY_);
    cellStart_.assign(cells + 1, 0);
    for (const Target& t : targets_) {
        const glm::ivec4 s = span(t);
        for (int y = s.z; y <= s.w; ++y)
            for (int x = s.x; x <= s.y; ++x) ++cellStart_[static_cast<std::size_t>(y * cellsX_ + x) + 1];
    }
    for (std::size_t c = 0; c < cells; ++c) cellStart_[c + 1] += cellStart_[c];
    cellTargets_.resize(cellStart_[cells]);
    std::vector<std::uint32_t> fill(cellStart_.begin(), cellStart_.end() - 1);
    for (std::size_t i = 0; i < targets_.size(); ++i) {
        const glm::ivec4 s = span(targets_[i]);
        for (int y = s.z; y <= s.w; ++y)
            for (int x = s.x; x <= s.y; ++x)
                cellTargets_[fill[static_cast<std::size_t>(y * cellsX_ + x)]++] =
                    static_cast<std::uint16_t>(i);
    }
}

ThrowPrediction::Reach ThrowPrediction::ReachFrom(const glm::vec3& from, glm::vec2 g) const {
    // The steps of the flight (v += dt g, then p += dt v) land exactly on the parabola
    // p0 + t (v0 + g dt / 2) + g t^2 / 2 at t = k dt; rounding moves them far less than the
    // margin. So a parabola that stays clear of the targets' bounds by the margin is a flight
    // that never comes near a target, and one that reaches them only at time ta is outside
    // them at every step before. Level gravity pulling down only; else: from the start.
    Reach r;
    if (g.x != 0.0f || g.y >= 0.0f || targets_.empty()) return r;
    constexpr double kMargin = 0.05;  // world units
    r.ahead = true;
    r.dt = Engine::Time::FixedDeltaTime();
    r.x0 = lo_.x - radius - kMargin;
    r.x1 = hi_.x + radius + kMargin;
    r.y0 = lo_.y - radius - kMargin;
    r.y1 = hi_.y + radius + kMargin;
    r.px = from.x;
    r.py = from.y;
    r.gy = g.y;
    return r;
}

int ThrowPrediction::FirstStepNearBounds(const Reach& r, const glm::vec2& force) {
    if (!r.ahead) return 0;
    const double px = r.px, py = r.py, gy = r.gy, dt = r.dt;
    const double vx = force.x, vy = force.y + 0.5 * gy * dt;
    // When the flight is between the bounds' sides.
    double ta = 0.0, tb = 1e30;
    if (vx == 0.0) {
        if (px < r.x0 || px > r.x1) return -1;
    } else {
        double t0 = (r.x0 - px) / vx, t1 = (r.x1 - px) / vx;
        if (t0 > t1) std::swap(t0, t1);
        ta = std::max(ta, t0);
        tb = t1;
        if (tb < ta) return -1;
    }
    const auto y = [&](double t) { return py + t * vy + 0.5 * gy * t * t; };
    const double atSides = y(ta);
    // Falling already when it comes between the sides, and below the bounds there: never
    // higher after (most throws that fall short).
    if (vy + gy * ta <= 0.0 && atSides < r.y0) return -1;
    const double apex = std::clamp(-vy / gy, ta, tb);
    const double highest = y(apex);
    const double lowest = tb >= 1e30 ? -1e30 : std::min(atSides, y(tb));
    if (highest < r.y0 || lowest > r.y1) return -1;
    // Between the sides from ta on, but above or below the bounds there it comes in only once
    // it has come down to their top or up to their bottom: the later crossing of the top, the
    // earlier of the bottom.
    const auto crossing = [&](double level, double later) {
        const double d = vy * vy - 2.0 * gy * (py - level);
        return d < 0.0 ? ta : std::max(ta, (vy + later * std::sqrt(d)) / -gy);
    };
    const double enters =
        atSides > r.y1 ? crossing(r.y1, 1.0) : atSides < r.y0 ? crossing(r.y0, -1.0) : ta;
    const double steps = enters / dt;
    return steps < 1e6 ? std::max(static_cast<int>(steps) - 1, 0) : 0;
}

bool ThrowPrediction::Touches(std::size_t index, glm::vec2 p) const {
    const Target& t = targets_[index];
    const Shortcut& cut = shortcuts_[index];
    if (p.x < cut.near.x || p.x > cut.near.z || p.y < cut.near.y || p.y > cut.near.w) return false;
    // Far outside a piece's box its distance test surely fails: skipped.
    const glm::vec4* box = shortBoxes_.data() + cut.firstBox;
    for (std::size_t i = 0; i < t.segments.size(); ++i, ++box) {
        if (Outside(*box, p)) continue;
        const glm::vec4& s = t.segments[i];
        if (SegmentDistance(p, {s.x, s.y}, {s.z, s.w}) <= t.radii[i] + radius) return true;
    }
    // PolygonDistance(p, poly) <= radius, worked out edge by edge: an edge near enough is
    // enough; else only a point inside the polygon by its own test touches it.
    for (const auto& poly : t.polygons) {
        bool inside = poly.size() >= 3;
        float sign = 0.0f;
        for (std::size_t i = 0; i < poly.size(); ++i, ++box) {
            const glm::vec2 a = poly[i], b = poly[(i + 1) % poly.size()];
            if (!Outside(*box, p) && SegmentDistance(p, a, b) <= radius) return true;
            const float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
            if (cross != 0.0f) {
                if (sign == 0.0f) sign = cross;
                if ((cross > 0.0f) != (sign > 0.0f)) inside = false;
            }
        }
        if (inside && 0.0f <= radius) return true;
    }
    return false;
}

void ThrowPrediction::BuildShortcuts() {
    shortcuts_.clear();
    shortBoxes_.clear();
    for (const Target& t : targets_) {
        Shortcut cut;
        cut.near = {t.lo.x - radius, t.lo.y - radius, t.hi.x + radius, t.hi.y + radius};
        cut.firstBox = static_cast<std::uint32_t>(shortBoxes_.size());
        for (std::size_t i = 0; i < t.segments.size(); ++i) {
            const glm::vec4& s = t.segments[i];
            shortBoxes_.push_back(SureBox(glm::min(glm::vec2(s.x, s.y), glm::vec2(s.z, s.w)),
                                          glm::max(glm::vec2(s.x, s.y), glm::vec2(s.z, s.w)),
                                          t.radii[i] + radius));
        }
        for (const auto& poly : t.polygons)
            for (std::size_t i = 0; i < poly.size(); ++i) {
                const glm::vec2 a = poly[i], b = poly[(i + 1) % poly.size()];
                shortBoxes_.push_back(SureBox(glm::min(a, b), glm::max(a, b), radius));
            }
        shortcuts_.push_back(cut);
    }
}

ThrowPrediction::Hit ThrowPrediction::Predict(const glm::vec3& from, const glm::vec2& force,
                                              float floorY, int maxSteps) const {
    const glm::vec2 g = Engine::Physics::Gravity2D();
    const int firstLook = FirstStepNearBounds(ReachFrom(from, g), force);
    if (firstLook < 0) return {};
    return Fly(XY(from), force, g, 0, firstLook, floorY, maxSteps);
}

ThrowPrediction::Hit ThrowPrediction::PredictStepped(const glm::vec3& from, const glm::vec2& force,
                                                     float floorY, int maxSteps) const {
    const float dt = Engine::Time::FixedDeltaTime();
    const glm::vec2 g = Engine::Physics::Gravity2D();
    glm::vec2 p = XY(from), v = force;
    for (int step = 0; step <= maxSteps; ++step) {
        if (step > 0) {
            v += dt * g;
            p += dt * v;
        }
        if (p.y < floorY) break;
        for (std::size_t i = 0; i < targets_.size(); ++i) {
            const Target& t = targets_[i];
            if (p.x < t.lo.x - radius || p.x > t.hi.x + radius || p.y < t.lo.y - radius ||
                p.y > t.hi.y + radius)
                continue;
            bool touches = false;
            for (std::size_t k = 0; k < t.segments.size() && !touches; ++k) {
                const glm::vec4& s = t.segments[k];
                touches = SegmentDistance(p, {s.x, s.y}, {s.z, s.w}) <= t.radii[k] + radius;
            }
            for (std::size_t k = 0; k < t.polygons.size() && !touches; ++k)
                touches = PolygonDistance(p, t.polygons[k]) <= radius;
            if (touches) return t.kind == Kind::Obstacle ? Hit{} : Hit{static_cast<int>(i)};
        }
    }
    return {};
}

void ThrowPrediction::PredictAll(const glm::vec3& from, std::span<const glm::vec2> forces,
                                 std::span<int> targets, float floorY, int maxSteps) const {
    const float dt = Engine::Time::FixedDeltaTime();
    const glm::vec2 g = Engine::Physics::Gravity2D();
    const std::size_t count = std::min(forces.size(), targets.size());
    std::fill(targets.begin(), targets.end(), -1);
    // The flights that may come near a target, in order of the step they may first (then of
    // their index), sorted by counting: eight of them with nearly the same first step are then
    // stepped together up to it. A flight that may come near only after its last step touches
    // nothing.
    struct Flight {
        int firstLook;
        std::uint32_t index;
    };
    const Reach reach = ReachFrom(from, g);
    std::vector<int> looks(count, -1);
    // (The look ahead never names a step past a million.)
    const int lastLook = std::clamp(maxSteps, 0, 1'000'000);
    std::vector<std::uint32_t> starts(static_cast<std::size_t>(lastLook) + 2, 0);
    for (std::size_t i = 0; i < count; ++i) {
        const int firstLook = FirstStepNearBounds(reach, forces[i]);
        if (firstLook < 0 || firstLook > lastLook) continue;
        looks[i] = firstLook;
        ++starts[static_cast<std::size_t>(firstLook) + 1];
    }
    for (std::size_t k = 1; k < starts.size(); ++k) starts[k] += starts[k - 1];
    std::vector<Flight> flights(starts.back());
    for (std::size_t i = 0; i < count; ++i)
        if (looks[i] >= 0)
            flights[starts[static_cast<std::size_t>(looks[i])]++] = {looks[i],
                                                                     static_cast<std::uint32_t>(i)};
    // Lane by lane the very operations of Fly's steps, in the same order and precision, so each
    // flight reaches the same point bit for bit. Two sets of four lanes (the width of the
    // plainest vector registers), stepped in turns so that neither waits on its own sums.
    constexpr std::size_t kLanes = 8;
    using Floats = float __attribute__((vector_size(4 * sizeof(float))));
    const glm::vec2 start = XY(from);
    if (start.y < floorY) return;  // every flight stops at its start
    const float stepX = dt * g.x, stepY = dt * g.y;
    for (std::size_t first = 0; first < flights.size(); first += kLanes) {
        const std::size_t lanes = std::min(kLanes, flights.size() - first);
        const int together = flights[first].firstLook;
        // (Set lane by lane, not added to zeros: a start at -0 stays -0.)
        Floats px[2], py[2], vx[2], vy[2];
        for (std::size_t l = 0; l < kLanes; ++l) {
            const glm::vec2 f = forces[flights[first + std::min(l, lanes - 1)].index];
            px[l / 4][l % 4] = start.x;
            py[l / 4][l % 4] = start.y;
            vx[l / 4][l % 4] = f.x;
            vy[l / 4][l % 4] = f.y;
        }
        for (int step = 1; step <= together; ++step)
            for (int h = 0; h < 2; ++h) {
                vx[h] += stepX;
                vy[h] += stepY;
                px[h] += dt * vx[h];
                py[h] += dt * vy[h];
            }
        // Then each on its own from there: they come near and stop at different steps. Below
        // the floor at a step up to here, a flight is below it here, where Fly looks again:
        // only a falling flight goes below, and with gravity pulling down (the only kind that
        // looks ahead) v.y then only falls further and p.y with it.
        for (std::size_t l = 0; l < lanes; ++l) {
            const std::size_t h = l / 4, k = l % 4;
            const Flight& flight = flights[first + l];
            targets[flight.index] = Fly({px[h][k], py[h][k]}, {vx[h][k], vy[h][k]}, g, together,
                                        flight.firstLook, floorY, maxSteps)
                                        .target;
        }
    }
}

ThrowPrediction::Hit ThrowPrediction::Fly(glm::vec2 p, glm::vec2 v, glm::vec2 g, int start,
                                          int firstLook, float floorY, int maxSteps) const {
    const float dt = Engine::Time::FixedDeltaTime();
    // Taken into locals: the targets' tests below are calls the compiler cannot see through,
    // and would make it read every member again at each step.
    const float loX = lo_.x - radius, hiX = hi_.x + radius;
    const float loY = lo_.y - radius, hiY = hi_.y + radius;
    const bool level = g.x == 0.0f;
    // Level gravity leaves v.x as it is (a -0 turns +0, on the same side of both tests).
    const bool awayRight = level && v.x >= 0.0f, awayLeft = level && v.x <= 0.0f;
    const bool downward = level && g.y <= 0.0f;
    const int cellsX = cellsX_, cellsY = cellsY_;
    const glm::vec2 origin = cellOrigin_;
    const float inverse = cellInverse_;
    const std::uint32_t* const cellStart = cellStart_.data();
    const std::uint16_t* const cellTargets = cellTargets_.data();
    for (int step = start; step <= maxSteps; ++step) {
        if (step > start) {
            v += dt * g;
            p += dt * v;
        }
        if (p.y < floorY) break;
        // Outside the bounds until then. The stops below, once they hold, hold for good (the
        // flight only goes on away or down), so one that held earlier still stops it here.
        if (step < firstLook) continue;
        // Past the targets and moving away, or below them and falling: it never comes back
        // (gravity pulls only down).
        if ((awayRight && p.x > hiX) || (awayLeft && p.x < loX) ||
            (downward && p.y < loY && v.y <= 0.0f))
            break;
        // Written to fail on NaN too: a point that passes is finite whenever there are cells.
        if (!(p.x >= loX && p.x <= hiX && p.y >= loY && p.y <= hiY) || cellsX == 0) continue;
        // The cells start at the bounds' low corner (the same sums as loX and loY), so both
        // offsets are at least 0 and truncating is flooring.
        const int cx = std::min(static_cast<int>((p.x - origin.x) * inverse), cellsX - 1);
        const int cy = std::min(static_cast<int>((p.y - origin.y) * inverse), cellsY - 1);
        const std::size_t cell = static_cast<std::size_t>(cy * cellsX + cx);
        for (std::uint32_t k = cellStart[cell]; k < cellStart[cell + 1]; ++k) {
            const std::size_t i = cellTargets[k];
            if (!Touches(i, p)) continue;
            if (targets_[i].kind == Kind::Obstacle) return {};
            return {static_cast<int>(i)};
        }
    }
    return {};
}

}  // namespace App
