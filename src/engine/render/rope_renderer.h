#pragma once
// RopeRenderer: draws the Rope on its object as a strip along the rope's points, `width` world
// units across (its thickness when 0), in `color`. A rope without one is not drawn.

#include <glm/vec4.hpp>

#include "engine/render/renderer.h"

namespace Engine {

class RopeRenderer : public Cloneable<RopeRenderer, Renderer> {
public:
    glm::vec4 color{0.45f, 0.32f, 0.18f, 1.0f};
    float width = 0.0f;
};

}  // namespace Engine
