#pragma once
// Drawing: straight lines in the screen GUI (engine/draw/screen_draw.h), made by stretching and
// turning a one-pixel texture. Points are GUI pixels (y down); a rect's line runs from its
// (x, y) corner to the opposite one. Without a colour a line takes the GUI content colour,
// without a width it is 1 pixel wide.
//
// A line of width w from A lies in the band w wide centred half a pixel below A's row (the
// scaling pivot is (A.x, A.y + 0.5)), turned about A toward B.

#include <glm/glm.hpp>
#include <memory>

#include "engine/math/rect.h"

namespace Engine {
class GuiTexture;
}

class Drawing {
public:
    Drawing() = delete;

    static void DrawLine(const Engine::Rect& rect);
    static void DrawLine(const Engine::Rect& rect, const glm::vec4& color);
    static void DrawLine(const Engine::Rect& rect, float width);
    static void DrawLine(const Engine::Rect& rect, const glm::vec4& color, float width);
    static void DrawLine(const glm::vec2& pointA, const glm::vec2& pointB);
    static void DrawLine(const glm::vec2& pointA, const glm::vec2& pointB, const glm::vec4& color);
    static void DrawLine(const glm::vec2& pointA, const glm::vec2& pointB, float width);
    static void DrawLine(const glm::vec2& pointA, const glm::vec2& pointB, const glm::vec4& color,
                         float width);

    // The 1 × 1 texture, made on first use and kept for the run (null before).
    static const std::shared_ptr<const Engine::GuiTexture>& LineTex() { return lineTex; }

private:
    inline static std::shared_ptr<const Engine::GuiTexture> lineTex;
};
