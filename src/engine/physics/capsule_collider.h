#pragma once
// CapsuleCollider: two half-spheres of `radius` joined by a cylinder, `height` long end to end
// along the local axis `direction` (0 x, 1 y, 2 z), around `center`. Seen in the play plane it
// is a rounded stadium; along the depth axis it shows as a circle. A height of at most twice
// the radius leaves a sphere.

#include "engine/physics/collider.h"

namespace Engine {

class CapsuleCollider : public Cloneable<CapsuleCollider, Collider> {
public:
    glm::vec3 center{0.0f};
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;

    void AppendShapes(std::vector<ShapePiece>& out) const override;
    bool ShapeValuesChanged() const override;
    void RememberShapeValues() override;

private:
    struct Built {
        glm::vec3 center{0.0f};
        float radius = -1.0f, height = -1.0f;
        int direction = -1;
    } built_;
};

}  // namespace Engine
