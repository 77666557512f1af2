/*
 * Describes the collider as one circle and compares its values with those last remembered.
 */
#include "engine/physics/sphere_collider.h"

#include <cmath>

namespace Engine {

void SphereCollider::AppendShapes(std::vector<ShapePiece>& out) const {
    ShapePiece p;
    p.kind = ShapePiece::Kind::Circle;
    p.a = center;
    p.radius = std::abs(radius);
    out.push_back(p);
}

bool SphereCollider::ShapeValuesChanged() const {
    // built_.radius starts at -1, so a default 0.5 counts as changed.
    return built_.center != center || built_.radius != radius;
}

void SphereCollider::RememberShapeValues() {
    built_ = {center, radius};
}

}  // namespace Engine
