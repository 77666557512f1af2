/*
 * Places the game's view inside the drawable and maps pointer positions into it, using the origin
 * GameViewport computed.
 */
#include "engine/render/viewport.h"

#include <algorithm>
#include <cmath>

namespace Engine {

Viewport GameViewport(glm::ivec2 drawable) {
    // A floor of 1 keeps a drawable without size from dividing by zero.
    const int w = std::max(drawable.x, 1), h = std::max(drawable.y, 1);
    Viewport v;
    if (static_cast<float>(w) / static_cast<float>(h) >= kViewAspect) {
        v.size = {w, h};  // as wide as the framing or wider: all of it
    } else {
        // 1080×2400 gives a height of 1920, and the origin below becomes (0, 240).
        v.size = {w, std::max(1, static_cast<int>(std::lround(w / kViewAspect)))};
    }
    v.origin = {(w - v.size.x) / 2, (h - v.size.y) / 2};
    return v;
}

glm::vec2 ToViewPixels(const Viewport& view, glm::vec2 drawablePixel) {
    return drawablePixel - glm::vec2(view.origin);
}

glm::vec2 WindowPointToViewPixels(const Viewport& view, glm::ivec2 windowSize, glm::ivec2 drawable,
                                  glm::vec2 windowPoint) {
    const glm::vec2 scale{
        windowSize.x > 0 ? static_cast<float>(drawable.x) / static_cast<float>(windowSize.x) : 1.0f,
        windowSize.y > 0 ? static_cast<float>(drawable.y) / static_cast<float>(windowSize.y)
                         : 1.0f};
    // Scaled to drawable pixels first, then flipped, because window y runs down and drawable y
    // runs up.
    const glm::vec2 pixel{windowPoint.x * scale.x,
                          static_cast<float>(drawable.y) - windowPoint.y * scale.y};
    return ToViewPixels(view, pixel);
}

}  // namespace Engine
