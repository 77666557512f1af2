/*
 * Describes the capsule by two end centres and a radius, and detects changed fields against the
 * snapshot in built_.
 */
#include "engine/physics/capsule_collider.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void CapsuleCollider::AppendShapes(std::vector<ShapePiece>& out) const {
    const float r = std::abs(radius);
    // Height includes the round ends: height 2 with radius 0.5 puts the centres 0.5 either side of
    // the middle.
    const float half = std::max(std::abs(height) * 0.5f - r, 0.0f);
    glm::vec3 axis{0.0f};
    axis[std::clamp(direction, 0, 2)] = 1.0f;
    ShapePiece p;
    p.kind = ShapePiece::Kind::Capsule;
    p.a = center + axis * half;
    p.b = center - axis * half;
    p.radius = r;
    out.push_back(p);
}

bool CapsuleCollider::ShapeValuesChanged() const {
    return built_.center != center || built_.radius != radius || built_.height != height ||
           built_.direction != direction;
}

void CapsuleCollider::RememberShapeValues() {
    built_ = {center, radius, height, direction};
}

}  // namespace Engine
