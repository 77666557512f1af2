#pragma once
// PixelImage: an RGBA picture on the CPU, premultiplied alpha, rows from the top — what
// procedural sprites are painted into before they become sprite pictures. The painting calls take
// shapes by signed distance, so every edge is anti-aliased at any size.

#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace Engine {

class PixelImage {
public:
    PixelImage() = default;
    PixelImage(int width, int height) { Resize(width, height); }
    void Resize(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Premultiplied RGBA, 0..1.
    glm::vec4 At(int x, int y) const { return pixels_[Index(x, y)]; }
    // Straight-alpha colour over the pixel with `coverage` (0..1).
    void Blend(int x, int y, glm::vec4 colour, float coverage);
    // Premultiplied RGBA8, rows from the top.
    void ToRgba8(std::vector<std::uint8_t>& out) const;
    // Straight-alpha RGBA8, rows from the top (what SpritePictures hold).
    void ToStraightRgba8(std::vector<std::uint8_t>& out) const;

    // Shapes in pixel units, y down from the top left. A colour function gets the pixel
    // centre and returns straight-alpha colour, for gradients.
    void FillRoundRect(glm::vec2 min, glm::vec2 max, float radius, glm::vec4 colour);
    void FillRoundRectGradient(glm::vec2 min, glm::vec2 max, float radius, glm::vec4 top,
                               glm::vec4 bottom);
    void StrokeRoundRect(glm::vec2 min, glm::vec2 max, float radius, float width, glm::vec4 colour);
    void FillCircle(glm::vec2 centre, float radius, glm::vec4 colour);
    void FillCircleGradient(glm::vec2 centre, float radius, glm::vec4 inner, glm::vec4 outer);
    void StrokeCircle(glm::vec2 centre, float radius, float width, glm::vec4 colour);
    // A convex or concave polygon (even-odd), corners in order.
    void FillPolygon(const std::vector<glm::vec2>& corners, glm::vec4 colour);
    void FillStar(glm::vec2 centre, float outer, float inner, int points, float turn,
                  glm::vec4 colour);
    void Line(glm::vec2 a, glm::vec2 b, float width, glm::vec4 colour);
    // Text in DejaVu Sans (Bold when `bold`), its box centred on `centre`, `height` pixels of
    // line height, made smaller to be at most `maxWidth` pixels wide when that is above 0.
    // False when no font could be opened (the picture stays without it).
    bool Text(const std::string& text, glm::vec2 centre, float height, glm::vec4 colour,
              bool bold = true, float maxWidth = 0.0f);

private:
    std::size_t Index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
               static_cast<std::size_t>(x);
    }
    // Runs `coverage(p)` (p the pixel centre) over the pixels of a box and blends.
    template <class Cover, class Colour>
    void Paint(glm::vec2 min, glm::vec2 max, Cover cover, Colour colour);

    int width_ = 0, height_ = 0;
    std::vector<glm::vec4> pixels_;
};

}  // namespace Engine
