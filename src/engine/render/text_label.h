#pragma once
// TextLabel: text shown in the world at its object (hit point percentages over units, ropes
// and planks), facing the camera and drawn over the scene. `anchoredPosition3D` moves it from
// its object's position, as the rectangle of a world-space text would be.

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>

#include "engine/render/renderer.h"

namespace Engine {

class TextLabel : public Cloneable<TextLabel, Renderer> {
public:
    std::string text;
    glm::vec4 color{1.0f};
    float size = 0.3f;  // letter height in world units
    glm::vec3 anchoredPosition3D{0.0f};

    glm::vec3 WorldPosition() const;
};

}  // namespace Engine
