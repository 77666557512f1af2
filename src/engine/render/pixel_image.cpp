/*
 * Paints anti-aliased shapes and text into a float buffer of premultiplied colour and turns that
 * buffer into bytes. Shapes reach Paint as a bounding box, a coverage function built on signed
 * distance and a colour function; Paint samples them at pixel centres and hands the results to
 * Blend, which clips and composites. Text goes around Paint and feeds Blend from the alpha of a
 * surface drawn by SDL_ttf. Calls composite over what is already there, so painting order shows in
 * the picture.
 */
#include "engine/render/pixel_image.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/math/segment_distance.h"
#include "engine/text/font_file.h"

namespace Engine {

namespace {

// Negative inside, zero on the outline, positive outside. `abs` folds the four corners into one,
// and q is measured from that corner's circle centre. Box (0,0)–(10,10), radius 2, p (10,5): q =
// (2,-3), so 2 + 0 - 2 = 0, on the edge.
float RoundRectDistance(glm::vec2 p, glm::vec2 min, glm::vec2 max, float radius) {
    const glm::vec2 centre = (min + max) * 0.5f;
    const glm::vec2 half = (max - min) * 0.5f;
    // Capped at half the shorter side: a 20×10 box asked for radius 50 gets 5 and becomes a pill.
    radius = std::min(radius, std::min(half.x, half.y));
    const glm::vec2 q = glm::abs(p - centre) - half + glm::vec2(radius);
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

// Distance to the edge → coverage of a one-pixel footprint.
float Coverage(float distance) {
    // A centre on the edge gives 0.5; half a pixel inside gives 1, half a pixel outside 0.
    return std::clamp(0.5f - distance, 0.0f, 1.0f);
}

// Distance to the nearest edge, signed by an even-odd count of the edges crossed by a ray from p
// towards +x.
float PolygonDistance(glm::vec2 p, const std::vector<glm::vec2>& v) {
    float d = 1e30f;
    bool inside = false;
    // j starts at the last corner, so the closing edge is tested too.
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
        d = std::min(d, SegmentDistance(p, v[j], v[i]));
        // The one-sided `>` counts a corner lying exactly at p.y for one side, so two edges
        // sharing it do not both flip `inside` where the outline passes through. It also skips
        // horizontal edges, whose division would be by zero.
        if ((v[i].y > p.y) != (v[j].y > p.y) &&
            p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
            inside = !inside;
    }
    return inside ? -d : d;
}

}  // namespace

void PixelImage::Resize(int width, int height) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    // Clears to transparent even when the size stays the same.
    pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_),
                   glm::vec4(0.0f));
}

void PixelImage::Blend(int x, int y, glm::vec4 c, float coverage) {
    // Clipping happens here, so callers such as Text may pass positions outside the picture.
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || coverage <= 0.0f) return;
    const float a = std::clamp(c.a * coverage, 0.0f, 1.0f);
    glm::vec4& d = pixels_[Index(x, y)];
    // Source over destination: the straight colour is premultiplied here, the stored one already
    // is. White at alpha 0.5 with coverage 0.5 over opaque black gives a = 0.25, colour 0.25 and
    // alpha 0.25 + 0.75 = 1.
    d = glm::vec4(glm::vec3(c) * a, a) + d * (1.0f - a);
}

void PixelImage::ToRgba8(std::vector<std::uint8_t>& out) const {
    out.resize(pixels_.size() * 4);
    // Rounds to the nearest byte: 0.5 becomes 127.5, then 128.
    for (std::size_t i = 0; i < pixels_.size(); ++i)
        for (int k = 0; k < 4; ++k)
            out[i * 4 + static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(
                std::lround(std::clamp(pixels_[i][k], 0.0f, 1.0f) * 255.0f));
}

void PixelImage::ToStraightRgba8(std::vector<std::uint8_t>& out) const {
    out.resize(pixels_.size() * 4);
    for (std::size_t i = 0; i < pixels_.size(); ++i) {
        const glm::vec4 p = pixels_[i];
        // Dividing by alpha undoes the premultiplying: 0.25 stored at alpha 0.5 comes back as 0.5.
        // A clear pixel has no colour to recover and would divide zero by zero, so it becomes
        // black.
        const glm::vec3 c = p.a > 0.0f ? glm::vec3(p) / p.a : glm::vec3(0.0f);
        for (int k = 0; k < 4; ++k)
            out[i * 4 + static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(
                std::lround(std::clamp(k < 3 ? c[k] : p.a, 0.0f, 1.0f) * 255.0f));
    }
}

template <class Cover, class Colour>
void PixelImage::Paint(glm::vec2 min, glm::vec2 max, Cover cover, Colour colour) {
    // One pixel is added around the box because coverage fades out half a pixel past an edge.
    // Clamping to the picture leaves the loops empty for a box wholly outside it.
    const int x0 = std::max(0, static_cast<int>(std::floor(min.x)) - 1);
    const int y0 = std::max(0, static_cast<int>(std::floor(min.y)) - 1);
    const int x1 = std::min(width_ - 1, static_cast<int>(std::ceil(max.x)) + 1);
    const int y1 = std::min(height_ - 1, static_cast<int>(std::ceil(max.y)) + 1);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const glm::vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            const float c = cover(p);
            // Pixels without coverage skip the colour function as well as the blend.
            if (c > 0.0f) Blend(x, y, colour(p), c);
        }
}

void PixelImage::FillRoundRect(glm::vec2 min, glm::vec2 max, float radius, glm::vec4 colour) {
    FillRoundRectGradient(min, max, radius, colour, colour);
}

void PixelImage::FillRoundRectGradient(glm::vec2 min, glm::vec2 max, float radius, glm::vec4 top,
                                       glm::vec4 bottom) {
    Paint(
        min, max, [&](glm::vec2 p) { return Coverage(RoundRectDistance(p, min, max, radius)); },
        [&](glm::vec2 p) {
            // The floor of 1 keeps a box of no height from dividing by zero. From y 10 to 30, a
            // point at 15 gets t = 0.25, a quarter of the way to `bottom`.
            const float t = std::clamp((p.y - min.y) / std::max(max.y - min.y, 1.0f), 0.0f, 1.0f);
            return glm::mix(top, bottom, t);
        });
}

void PixelImage::StrokeRoundRect(glm::vec2 min, glm::vec2 max, float radius, float width,
                                 glm::vec4 colour) {
    Paint(
        min, max,
        [&](glm::vec2 p) {
            // `abs` turns the filled shape into a band centred on the outline, half of `width` to
            // either side.
            return Coverage(std::abs(RoundRectDistance(p, min, max, radius)) - width * 0.5f);
        },
        [&](glm::vec2) { return colour; });
}

void PixelImage::FillCircle(glm::vec2 centre, float radius, glm::vec4 colour) {
    FillCircleGradient(centre, radius, colour, colour);
}

void PixelImage::FillCircleGradient(glm::vec2 centre, float radius, glm::vec4 inner,
                                    glm::vec4 outer) {
    Paint(
        centre - glm::vec2(radius), centre + glm::vec2(radius),
        [&](glm::vec2 p) { return Coverage(glm::length(p - centre) - radius); },
        [&](glm::vec2 p) {
            // Radius 8 at distance 4 gives an even mix; below radius 1 the divisor stays 1, so the
            // colour does not quite reach `outer`.
            return glm::mix(
                inner, outer,
                std::clamp(glm::length(p - centre) / std::max(radius, 1.0f), 0.0f, 1.0f));
        });
}

void PixelImage::StrokeCircle(glm::vec2 centre, float radius, float width, glm::vec4 colour) {
    const glm::vec2 r(radius + width);
    Paint(
        centre - r, centre + r,
        [&](glm::vec2 p) {
            return Coverage(std::abs(glm::length(p - centre) - radius) - width * 0.5f);
        },
        [&](glm::vec2) { return colour; });
}

void PixelImage::FillPolygon(const std::vector<glm::vec2>& corners, glm::vec4 colour) {
    // Also keeps corners[0] below from reading an empty list.
    if (corners.size() < 3) return;
    glm::vec2 lo = corners[0], hi = corners[0];
    for (const glm::vec2& c : corners) {
        lo = glm::min(lo, c);
        hi = glm::max(hi, c);
    }
    Paint(
        lo, hi, [&](glm::vec2 p) { return Coverage(PolygonDistance(p, corners)); },
        [&](glm::vec2) { return colour; });
}

void PixelImage::FillStar(glm::vec2 centre, float outer, float inner, int points, float turn,
                          glm::vec4 colour) {
    std::vector<glm::vec2> corners;
    for (int i = 0; i < points * 2; ++i) {
        // Corners alternate between the outer and inner radius, pi / points apart: five points
        // make ten corners, 36 degrees apart. With y down, (sin, -cos) puts the first tip straight
        // up when `turn` is 0, and a growing `turn` moves it clockwise. Zero points leave no
        // corners and FillPolygon draws nothing.
        const float a = turn + static_cast<float>(i) * 3.14159265f / static_cast<float>(points);
        const float r = i % 2 == 0 ? outer : inner;
        corners.push_back(centre + glm::vec2(std::sin(a), -std::cos(a)) * r);
    }
    FillPolygon(corners, colour);
}

void PixelImage::Line(glm::vec2 a, glm::vec2 b, float width, glm::vec4 colour) {
    const glm::vec2 pad(width);
    Paint(
        glm::min(a, b) - pad, glm::max(a, b) + pad,
        [&](glm::vec2 p) { return Coverage(SegmentDistance(p, a, b) - width * 0.5f); },
        [&](glm::vec2) { return colour; });
}

bool PixelImage::Text(const std::string& text, glm::vec2 centre, float height, glm::vec4 colour,
                      bool bold, float maxWidth) {
    // Nothing to draw counts as success, before any font is looked for.
    if (text.empty()) return true;
    if (!TTF_WasInit() && TTF_Init() != 0) return false;
    const std::string path = FindFontFile(bold);
    if (path.empty()) return false;
    // The point size is 0.8 of the height, cut to a whole number: 20 pixels ask for 16 points.
    int points = std::max(1, static_cast<int>(height * 0.8f));
    TTF_Font* font = SharedFont(path, points);
    if (!font) return false;
    // Too wide for its picture: the words shrink until they fit rather than run off its edge.
    int w = 0, h = 0;
    if (maxWidth > 0.0f && TTF_SizeUTF8(font, text.c_str(), &w, &h) == 0 &&
        static_cast<float>(w) > maxWidth) {
        // Scales by the measured excess: 16 points measuring 200 wide with a limit of 150 become
        // 12.
        points = std::max(
            1, static_cast<int>(static_cast<float>(points) * maxWidth / static_cast<float>(w)));
        font = SharedFont(path, points);
        if (!font) return false;
    }
    // Drawn in white because just the alpha is read back; the colour comes from `colour` in Blend.
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* raw = TTF_RenderUTF8_Blended(font, text.c_str(), white);
    if (!raw) return false;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ABGR8888, 0);
    // The conversion made its own surface, so `raw` is freed whether or not it succeeded.
    SDL_FreeSurface(raw);
    if (!s) return false;
    const int left = static_cast<int>(std::lround(centre.x - s->w * 0.5f));
    const int top = static_cast<int>(std::lround(centre.y - s->h * 0.5f));
    const auto* bytes = static_cast<const std::uint8_t*>(s->pixels);
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            // Rows step by `pitch`, which may exceed w * 4. On a little-endian machine ABGR8888
            // lies in memory as R, G, B, A, so byte 3 is the alpha.
            const std::uint8_t a = bytes[y * s->pitch + x * 4 + 3];
            if (a) Blend(left + x, top + y, colour, static_cast<float>(a) / 255.0f);
        }
    SDL_FreeSurface(s);
    return true;
}

}  // namespace Engine
