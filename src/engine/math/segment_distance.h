#pragma once
// Distance from a point to the segment a–b (a point when a == b), in the units given.

#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

namespace Engine {

inline float SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    const float t = len2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + ab * t));
}

}  // namespace Engine
