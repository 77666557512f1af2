#pragma once
// MeshRenderer: one lit, vertex-coloured procedural primitive drawn at an offset from its
// object. Models are built from several of them (a monster's body, eyes and horns), so each
// carries its own local transform instead of needing an object per part. Sizes are in world
// units before the object's scale: a sphere of diameter 1, a box of 1×1×1, a capsule and a
// cylinder 1 across and 2 tall along local y, as the usual game-engine primitives.

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/renderer.h"

namespace Engine {

enum class Primitive : std::uint8_t { Sphere, Capsule, Box, Cylinder };

class MeshRenderer : public Cloneable<MeshRenderer, Renderer> {
public:
    MeshRenderer() = default;
    MeshRenderer(Primitive shape, glm::vec4 colour, glm::vec3 position = glm::vec3(0.0f),
                 glm::vec3 scale = glm::vec3(1.0f),
                 glm::quat rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f))
        : primitive(shape),
          color(colour),
          localPosition(position),
          localRotation(rotation),
          localScale(scale) {}

    Primitive primitive = Primitive::Sphere;
    glm::vec4 color{1.0f};  // linear RGBA
    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale{1.0f};

    // The primitive's own placement in the world: the object's matrix times the offset.
    glm::mat4 WorldMatrix() const;
};

}  // namespace Engine
