#pragma once
// Shadow: a drop shadow drawn under the graphic on the same object, moved by `offset` (canvas
// units, y up) and drawn in `color`. Switch it with `enabled`.

#include <glm/glm.hpp>

#include "engine/scene/component.h"

namespace Engine {

class Shadow : public Cloneable<Shadow> {
public:
    glm::vec2 offset{1.0f, -1.0f};
    glm::vec4 color{0.0f, 0.0f, 0.0f, 0.5f};
};

}  // namespace Engine
