#pragma once
// PhysicsUtil: the ballistic arc that steered projectiles (and the missile prototype) fly. Play
// happens in the x–y plane, but the horizontal part of the arc is computed in x–z as well so a
// destination off the plane still gets a straight-line approach.

#include <glm/vec3.hpp>

class PhysicsUtil {
public:
    PhysicsUtil() = delete;

    // Launch velocity from `from` to `to` whose top is `heightOff` above `to` (never below
    // `from`), covering the horizontal distance plus `rangeOff` by the time it falls back to
    // to.y. `gravity` is the vertical acceleration (negative).
    static glm::vec3 GetParabolaInitVelocity(const glm::vec3& from, const glm::vec3& to,
                                             float gravity, float heightOff, float rangeOff);
    // One step of `time`: the vertical part uses the velocity already advanced by one step of
    // gravity, which is the arc the steered projectiles fly.
    static glm::vec3 GetParabolaNextPosition(const glm::vec3& position, const glm::vec3& velocity,
                                             float gravity, float time);
};
