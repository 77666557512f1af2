#pragma once
// Sprites: the game's pictures by name, each painted procedurally when a renderer starts (no
// art files). Registering is cheap — only the painter is kept — so headless runs that never
// draw pay nothing. A name registered again replaces the earlier painter.

#include <functional>
#include <glm/vec2.hpp>
#include <string>
#include <vector>

#include "engine/render/pixel_image.h"

namespace Engine::Sprites {

using Painter = std::function<void(PixelImage&)>;

struct Entry {
    std::string name;
    glm::ivec2 size{0};  // pixels
    Painter paint;
};

void Register(std::string name, glm::ivec2 size, Painter paint);
bool Has(const std::string& name);
const std::vector<Entry>& All();
// Paints one picture at its registered size; false for an unknown name.
bool Paint(const std::string& name, PixelImage& out);

}  // namespace Engine::Sprites
