#pragma once
// LineRenderer: a polyline through world points, `width` world units wide, in `color`; drawn
// as a flat strip facing the camera. Code gives it its points every frame it changes them.

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "engine/render/renderer.h"

namespace Engine {

class LineRenderer : public Cloneable<LineRenderer, Renderer> {
public:
    glm::vec4 color{1.0f};  // linear RGBA
    float width = 0.1f;     // world units
    // Drawn only in the inset view (Camera::Inset), not in the main one.
    bool insetOnly = false;

    // Copies the points; a list of the same length reuses the storage.
    void SetPositions(const std::vector<glm::vec3>& points) {
        positions_.assign(points.begin(), points.end());
    }
    const std::vector<glm::vec3>& Positions() const { return positions_; }
    std::size_t PositionCount() const { return positions_.size(); }

private:
    std::vector<glm::vec3> positions_;
};

}  // namespace Engine
