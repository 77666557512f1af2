#pragma once
// ScreenDraw: immediate-mode drawing on the screen in GUI coordinates — pixels from the
// screen's top-left corner, y down — under a transformation matrix and a tint. Drawing happens
// in the debug drawing pass of a drawn frame (every running component's OnDrawDebug, see
// Application::DrawDebug); each DrawTexture records one quad, and the frame's list is what
// the renderer draws on top of everything else.
//
// For a renderer: take Quads() after the pass, in order. Each quad's Corners() are GUI pixels;
// a corner (x, y) is the screen pixel (x, screenHeight − y) of the origin-lower-left screen.
// Fill the two triangles (0, 1, 2) and (2, 3, 0) with the quad's texture (uv (0, 0) at corner 0,
// (1, 1) at corner 2; rows of Pixels() run from the top) times its tint, alpha-blended, no depth
// test. The list is cleared when the next pass begins.
//
// A Rect given to DrawTexture means GUI space: (x, y) is its top-left corner.

#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/math/rect.h"

namespace Engine {

// A texture for screen drawing: RGBA8 pixels, rows from the top. A new texture is opaque white,
// so drawing it shows the tint alone.
class GuiTexture {
public:
    GuiTexture(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::vector<std::uint8_t>& Pixels() const { return pixels_; }
    // Unique per texture for the run: a renderer keys its uploads on it.
    std::uint64_t Id() const { return id_; }

private:
    int width_;
    int height_;
    std::vector<std::uint8_t> pixels_;
    std::uint64_t id_;
};

struct ScreenQuad {
    glm::mat4 matrix{1.0f};  // the GUI matrix at the call
    Rect rect{};             // GUI space, before the matrix
    glm::vec4 tint{1.0f};
    std::shared_ptr<const GuiTexture> texture;

    // The rectangle's top-left, top-right, bottom-right and bottom-left corners after the
    // matrix, in GUI pixels.
    std::array<glm::vec2, 4> Corners() const;
};

// A round dot with a soft edge, drawn over everything else (the other screen drawing too): its
// centre in GUI pixels, half its side in pixels and its colour. Neither the matrix nor the
// tint applies.
struct ScreenDot {
    glm::vec2 centre{0.0f};
    float half = 0.0f;
    glm::vec4 color{1.0f};
};

class ScreenDraw {
public:
    ScreenDraw() = delete;

    static const glm::mat4& Matrix();
    static void SetMatrix(const glm::mat4& m);
    // The tint of everything drawn (white until changed).
    static const glm::vec4& Color();
    static void SetColor(const glm::vec4& c);
    // The colour controls give their content by default (white until changed).
    static const glm::vec4& ContentColor();
    static void SetContentColor(const glm::vec4& c);

    // Both apply after the current matrix: what is drawn next is first transformed by the
    // matrix as it was, then scaled (or rotated, positive degrees turning clockwise on screen)
    // about the pivot.
    static void ScaleAroundPivot(const glm::vec2& scale, const glm::vec2& pivot);
    static void RotateAroundPivot(float degrees, const glm::vec2& pivot);

    static void DrawTexture(const Rect& rect, std::shared_ptr<const GuiTexture> texture);

    static const std::vector<ScreenQuad>& Quads();

    static void DrawSoftDot(const glm::vec2& centre, float half, const glm::vec4& color);
    // This frame's dots, in the order drawn (a renderer draws them after the quads).
    static const std::vector<ScreenDot>& Dots();
    // Starts a frame's drawing: an empty list, the identity matrix, white tint and content.
    static void BeginFrame();
};

}  // namespace Engine
