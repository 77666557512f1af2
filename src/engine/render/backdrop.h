#pragma once
// Backdrop: what the world is drawn over — a sky from `skyTop` down to `skyHorizon`, rolling
// hills and ground below `groundY`, and slow clouds. One per scene; the renderer draws the
// first active one behind everything, and a plain `skyTop` colour without one.

#include <glm/vec4.hpp>

#include "engine/scene/component.h"

namespace Engine {

class Backdrop : public Cloneable<Backdrop, Component> {
public:
    glm::vec4 skyTop{0.5f, 0.76f, 0.95f, 1.0f};
    glm::vec4 skyHorizon{0.88f, 0.95f, 0.98f, 1.0f};
    float horizonY = -4.0f;  // world units: where the sky meets the far hills
    glm::vec4 farHills{0.55f, 0.76f, 0.62f, 1.0f};
    glm::vec4 nearHills{0.42f, 0.68f, 0.38f, 1.0f};
    float groundY = -8.0f;  // world units: the top of the ground
    glm::vec4 ground{0.44f, 0.66f, 0.3f, 1.0f};
    glm::vec4 groundDeep{0.36f, 0.48f, 0.22f, 1.0f};
    glm::vec4 cloud{1.0f, 1.0f, 1.0f, 0.85f};
    int clouds = 6;
    float cloudSpeed = 0.15f;  // world units per second of real time
};

}  // namespace Engine
