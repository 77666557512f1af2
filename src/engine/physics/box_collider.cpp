/*
 * Describes the box as one flat four-cornered polygon at its centre's depth, and compares its
 * fields with the snapshot in built_ to tell when the fixtures are out of date.
 */
#include "engine/physics/box_collider.h"

#include <cmath>

namespace Engine {

void BoxCollider::AppendShapes(std::vector<ShapePiece>& out) const {
    // Without abs, one negative size would reverse the corners' counter-clockwise order.
    const float hx = std::abs(size.x) * 0.5f, hy = std::abs(size.y) * 0.5f;
    ShapePiece p;
    p.kind = ShapePiece::Kind::Polygon;
    p.count = 4;
    p.points[0] = center + glm::vec3(-hx, -hy, 0.0f);
    p.points[1] = center + glm::vec3(hx, -hy, 0.0f);
    p.points[2] = center + glm::vec3(hx, hy, 0.0f);
    p.points[3] = center + glm::vec3(-hx, hy, 0.0f);
    out.push_back(p);
}

bool BoxCollider::ShapeValuesChanged() const {
    return built_.center != center || built_.size != size;
}

void BoxCollider::RememberShapeValues() {
    built_ = {center, size};
}

}  // namespace Engine
