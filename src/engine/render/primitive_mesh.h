#pragma once
// The unit primitives' triangles, built once: a sphere of diameter 1, a box of 1×1×1, a capsule
// and a cylinder 1 across and 2 tall along y — the sizes MeshRenderer documents. Coarse on
// purpose: an orthographic view of monsters a few dozen pixels tall needs no more, and every
// vertex is transformed on the CPU each frame to batch the whole world into one draw.
// Triangles wind counter-clockwise about their outward normal (right-handed).

#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/render/mesh_renderer.h"

namespace Engine {

struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;
};

struct PrimitiveMesh {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
};

// `coarse`: fewer facets, for parts only a few pixels across (eyes, beaks, claws).
const PrimitiveMesh& PrimitiveGeometry(Primitive shape, bool coarse = false);

}  // namespace Engine
