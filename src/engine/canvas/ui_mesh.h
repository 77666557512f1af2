#pragma once
// UiMesh: the triangles a UI graphic draws, in the local space of its UiRect (the pivot at
// the origin). A graphic fills it when its vertices are dirty; the renderer draws it as is.

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace Engine {

struct UiVertex {
    glm::vec3 position{0.0f};
    glm::vec4 color{1.0f};
    glm::vec2 uv{0.0f};
};

class UiMesh {
public:
    // Keeps the storage, so a rebuilt mesh of the same size allocates nothing.
    void Clear() {
        vertices_.clear();
        indices_.clear();
    }
    // Returns the new vertex's index.
    std::uint32_t AddVertex(const glm::vec3& position, const glm::vec4& color,
                            const glm::vec2& uv = glm::vec2(0.0f)) {
        vertices_.push_back({position, color, uv});
        return static_cast<std::uint32_t>(vertices_.size() - 1);
    }
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        indices_.push_back(a);
        indices_.push_back(b);
        indices_.push_back(c);
    }

    const std::vector<UiVertex>& Vertices() const { return vertices_; }
    // Three per triangle, counter-clockwise as seen from the screen for the built-in quad.
    const std::vector<std::uint32_t>& Indices() const { return indices_; }

private:
    std::vector<UiVertex> vertices_;
    std::vector<std::uint32_t> indices_;
};

}  // namespace Engine
