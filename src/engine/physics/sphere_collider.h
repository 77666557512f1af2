#pragma once
// SphereCollider: seen in the play plane, a circle of `radius` around `center`.

#include "engine/physics/collider.h"

namespace Engine {

class SphereCollider : public Cloneable<SphereCollider, Collider> {
public:
    glm::vec3 center{0.0f};  // local space of the object
    float radius = 0.5f;     // world units before scaling

    void AppendShapes(std::vector<ShapePiece>& out) const override;
    bool ShapeValuesChanged() const override;
    void RememberShapeValues() override;

private:
    struct Built {
        glm::vec3 center{0.0f};
        float radius = -1.0f;
    } built_;
};

}  // namespace Engine
