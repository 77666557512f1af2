#pragma once
// The game's portrait view: 9:16, letterboxed (bars left/right or top/bottom) in any window.
// Pointer positions are mapped into it so the game sees the same screen whatever the window.

#include <glm/vec2.hpp>

namespace Engine {

struct Viewport {
    glm::ivec2 origin{0};  // pixels from the bottom left of the drawable
    glm::ivec2 size{0};
};

inline constexpr float kViewAspect = 9.0f / 16.0f;  // width / height

Viewport LetterboxViewport(glm::ivec2 drawable);
// A drawable-space pixel (origin bottom left) into the view's own pixels; outside the view it
// lands beyond 0..size.
glm::vec2 ToViewPixels(const Viewport& view, glm::vec2 drawablePixel);
// A window point (origin top left, in the window's own units, which a high-DPI screen scales
// to more drawable pixels) into the view's pixels.
glm::vec2 WindowPointToViewPixels(const Viewport& view, glm::ivec2 windowSize, glm::ivec2 drawable,
                                  glm::vec2 windowPoint);

}  // namespace Engine
