#pragma once
// Sprite: a picture an Image shows, by name (pictures are drawn procedurally at start-up and
// registered under their names), with its size in pixels and its pivot in pixels from the
// picture's lower-left corner. An empty name shows no picture: the image is its plain colour.

#include <glm/glm.hpp>
#include <string>

namespace Engine {

struct Sprite {
    std::string name;
    glm::vec2 size{0.0f};
    glm::vec2 pivot{0.0f};

    bool Empty() const { return name.empty(); }
    friend bool operator==(const Sprite&, const Sprite&) = default;
};

}  // namespace Engine
