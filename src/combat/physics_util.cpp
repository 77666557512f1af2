#include "combat/physics_util.h"

#include <cmath>
#include <glm/geometric.hpp>

namespace {

// √max(x, 0) that also maps NaN to 0: a zero gravity or a destination above the arc's top
// must give a level start, not a NaN velocity that would fling the projectile nowhere.
float SafeSqrt(float x) {
    return x > 0.0f ? std::sqrt(x) : 0.0f;
}

}  // namespace

glm::vec3 PhysicsUtil::GetParabolaInitVelocity(const glm::vec3& from, const glm::vec3& to,
                                               float gravity, float heightOff, float rangeOff) {
    const glm::vec3 d{to.x - from.x, 0.0f, to.z - from.z};
    const float distance = glm::length(d);
    const glm::vec3 n = distance <= 0.00001f ? glm::vec3(0.0f) : d / distance;

    float top = to.y + heightOff;
    if (top < from.y) top = from.y;

    const float vy = SafeSqrt(-2.0f * gravity * (top - from.y));
    const float tUp = SafeSqrt(-2.0f * (top - from.y) / gravity);
    const float tDown = SafeSqrt(-2.0f * (top - to.y) / gravity);
    // No flight time at all (start, top and end at one height): nothing to cover horizontally
    // at a finite speed, so the arc is a standstill rather than an infinite velocity.
    const float flight = tUp + tDown;
    const float h = flight > 0.0f ? (distance + rangeOff) / flight : 0.0f;
    return {n.x * h, vy, n.z * h};
}

glm::vec3 PhysicsUtil::GetParabolaNextPosition(const glm::vec3& position, const glm::vec3& velocity,
                                               float gravity, float time) {
    return {position.x + velocity.x * time, position.y + (velocity.y + gravity * time) * time,
            position.z + velocity.z * time};
}
