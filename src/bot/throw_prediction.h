#pragma once
// ThrowPrediction: where a player's throw goes, computed the way the physics will move it — the
// force as an impulse on the Egg's unit mass, then Box2D's semi-implicit steps at the fixed
// step under the gravity setting (velocity first, then position from the new velocity) — and
// what of the enemy it touches first: a living unit, a rope or a plank, tested as the sensor
// overlaps that Box2D reports at the end of each step. The shapes are taken as they stand when
// the prediction is made (the enemy's formation swings a little in the 0.8 s before a throw).

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <span>
#include <vector>

#include "engine/scene/ref.h"

namespace Engine {
class SceneObject;
}

namespace App {

class ThrowPrediction {
public:
    // Obstacle: a broken rope or plank, which still stops a throw but is worth nothing.
    enum class Kind : std::uint8_t { Unit, Rope, Plank, Obstacle };

    struct Target {
        Kind kind = Kind::Unit;
        Engine::Ref<Engine::SceneObject> object;
        // Segments with a radius (capsules, rope pieces; a circle is a segment of length 0).
        std::vector<glm::vec4> segments;  // x0, y0, x1, y1
        std::vector<float> radii;
        // Convex polygons, corners in order.
        std::vector<std::vector<glm::vec2>> polygons;
        glm::vec2 lo{0.0f}, hi{0.0f};  // bounds, radii included
        std::int32_t hp = 0;            // the unit's, rope's or plank's hit points
    };

    struct Hit {
        int target = -1;  // index into Targets(); -1: nothing touched
    };

    // Takes the shapes of every enemy unit that still has hit points and of the enemy's ropes
    // and planks.
    void Capture();
    const std::vector<Target>& Targets() const { return targets_; }

    // The first target the throw from `from` with `force` touches, before it falls below
    // `floorY` or `maxSteps` pass; none when the first thing it touches is an obstacle.
    Hit Predict(const glm::vec3& from, const glm::vec2& force, float floorY = -9.0f,
                int maxSteps = 400) const;
    // Predict for every force in `forces`, the answers (the target's index, or -1) into
    // `targets`: the same answers, cheaper than one by one.
    void PredictAll(const glm::vec3& from, std::span<const glm::vec2> forces,
                    std::span<int> targets, float floorY = -9.0f, int maxSteps = 400) const;
    // Predict the slow way: every step of the flight tested against every target, piece by
    // piece, with nothing skipped. What the quicker ways must agree with.
    Hit PredictStepped(const glm::vec3& from, const glm::vec2& force, float floorY = -9.0f,
                       int maxSteps = 400) const;

    float radius = 0.22f;  // the Egg's collider radius (taken from its template by Capture)

    // Whether the shapes captured last equal those captured before them, bit for bit (the
    // enemy stood still in between): a plan made on the earlier ones holds.
    bool SameAsBefore() const { return sameAsBefore_; }

private:
    bool Touches(std::size_t target, glm::vec2 p) const;
    void BuildShortcuts();
    // The flight on from `p` and `v` at step `start` under gravity `g`, tested from step
    // `firstLook` on.
    Hit Fly(glm::vec2 p, glm::vec2 v, glm::vec2 g, int start, int firstLook, float floorY,
            int maxSteps) const;
    void BuildBuckets();
    // A look at the flight's parabola before stepping it: -1 when it surely never comes within
    // the targets' bounds (then it touches nothing), else a step before which it is surely
    // still outside them. Reach: what of it holds for every throw from one point.
    struct Reach {
        bool ahead = false;  // false: no look ahead, every step is tested
        double x0 = 0.0, x1 = 0.0, y0 = 0.0, y1 = 0.0;  // the bounds and a margin
        double px = 0.0, py = 0.0, gy = 0.0, dt = 0.0;
    };
    Reach ReachFrom(const glm::vec3& from, glm::vec2 g) const;
    static int FirstStepNearBounds(const Reach& reach, const glm::vec2& force);

    std::vector<Target> targets_;
    glm::vec2 lo_{0.0f}, hi_{0.0f};
    bool sameAsBefore_ = false;
    // The bounds cut into cells; each cell lists, in target order, the targets whose bounds
    // (the throw's radius added) reach into it. A point can touch only the targets of its cell,
    // and the first of them that it touches is the first of all.
    glm::vec2 cellOrigin_{0.0f};
    float cellInverse_ = 1.0f;
    int cellsX_ = 0, cellsY_ = 0;
    std::vector<std::uint32_t> cellStart_;  // cellsX_ * cellsY_ + 1 offsets into cellTargets_
    std::vector<std::uint16_t> cellTargets_;
    // Per target, in target order: its bounds with the throw's radius added, and where its
    // pieces' boxes start in shortBoxes_ (its segments', then its polygons' edges', in order).
    struct Shortcut {
        glm::vec4 near{0.0f};  // lo.x, lo.y, hi.x, hi.y
        std::uint32_t firstBox = 0;
    };
    std::vector<Shortcut> shortcuts_;
    std::vector<glm::vec4> shortBoxes_;
};

}  // namespace App
