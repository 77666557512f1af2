#pragma once
// BoxCollider: a box of `size` around `center`; in the play plane its x–y rectangle.

#include "engine/physics/collider.h"

namespace Engine {

class BoxCollider : public Cloneable<BoxCollider, Collider> {
public:
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};

    void AppendShapes(std::vector<ShapePiece>& out) const override;
    bool ShapeValuesChanged() const override;
    void RememberShapeValues() override;

private:
    struct Built {
        glm::vec3 center{0.0f};
        glm::vec3 size{-1.0f};
    } built_;
};

}  // namespace Engine
