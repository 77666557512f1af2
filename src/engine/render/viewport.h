#pragma once
// The game's view in the window. Scenes are framed for a 9:16 portrait view: a window as tall
// or taller than that shows it letterboxed (bars above and below), keeping the framing; a wider
// window — a desktop monitor, a browser tab, a phone turned sideways — is filled, and the
// cameras, which keep their height, show more of the world sideways. Pointer positions are
// mapped into the view so the game sees the screen it draws.

#include <glm/vec2.hpp>

namespace Engine {

struct Viewport {
    glm::ivec2 origin{0};  // pixels from the bottom left of the drawable
    glm::ivec2 size{0};
};

inline constexpr float kViewAspect = 9.0f / 16.0f;  // width / height the scenes are framed for

Viewport GameViewport(glm::ivec2 drawable);
// A drawable-space pixel (origin bottom left) into the view's own pixels; outside the view it
// lands beyond 0..size.
glm::vec2 ToViewPixels(const Viewport& view, glm::vec2 drawablePixel);
// A window point (origin top left, in the window's own units, which a high-DPI screen scales
// to more drawable pixels) into the view's pixels.
glm::vec2 WindowPointToViewPixels(const Viewport& view, glm::ivec2 windowSize, glm::ivec2 drawable,
                                  glm::vec2 windowPoint);

}  // namespace Engine
