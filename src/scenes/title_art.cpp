/*
 * Paints the pictures of the title screen and the level grid: the logo, level tile, result marks,
 * stars, padlock, page arrows and shade. RegisterTitleArt adds their painters once, through
 * RegisterPainted, and each runs when its picture is first asked for. Plates come from PaintPlate,
 * so tiles and arrows match the other buttons. The logo's two words are fixed and never
 * translated, so nothing here is registered again for a new language.
 */
#include "scenes/title_art.h"

#include <cmath>
#include <glm/glm.hpp>
#include <string>

#include "engine/render/pixel_image.h"
#include "scenes/sprite_art.h"

namespace Scenes {
namespace {

using Engine::PixelImage;
using glm::vec2;
using glm::vec4;

// The same values as in sprite_art.cpp, whose own constants are private to it; change both to keep
// one look.
constexpr vec4 kOutline{0.12f, 0.1f, 0.14f, 1.0f};
constexpr vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr vec4 kGold{1.0f, 0.84f, 0.25f, 1.0f};

vec2 Size(const PixelImage& img) {
    return {static_cast<float>(img.Width()), static_cast<float>(img.Height())};
}

// Lettering with a dark rim all round and a drop below: it reads on wood and on the sky.
void RimmedText(PixelImage& img, const std::string& text, vec2 centre, float height, vec4 fill) {
    img.Text(text, centre + vec2(0, height * 0.07f), height, {0, 0, 0, 0.45f});
    const float r = height * 0.04f;
    // Eight dark copies, 45 degrees apart on a small circle, merge into a rim. For letters 128
    // high the rim is about 5 pixels and the drop about 9. The fill comes last, or the copies
    // would cover it.
    for (int i = 0; i < 8; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / 8.0f;
        img.Text(text, centre + vec2(std::cos(a), std::sin(a)) * r, height, kOutline);
    }
    img.Text(text, centre, height, fill);
}

// A twisted rope from a to b: a dark core, a lighter strand, and the twist's little ticks.
void Rope(PixelImage& img, vec2 a, vec2 b, float width) {
    img.Line(a, b, width + 6, kOutline);
    img.Line(a, b, width, {0.62f, 0.5f, 0.28f, 1.0f});
    const vec2 d = b - a;
    const float length = glm::length(d);
    // Divides by the length, so a and b must be different points.
    const vec2 along = d / length, across{-along.y, along.x};
    // Ticks start one width in, step by 1.1 widths and stop half a width short of the end. In the
    // 800-wide logo a rope is about 105 long and 13.3 wide, which gives six ticks.
    for (float t = width; t < length - width * 0.5f; t += width * 1.1f) {
        const vec2 p = a + along * t;
        img.Line(p - across * (width * 0.42f),
                 p + across * (width * 0.42f) + along * (width * 0.5f), width * 0.22f,
                 {0.4f, 0.3f, 0.15f, 0.9f});
    }
}

// The game's name on a plank hanging from two ropes under a leafy branch. Laid out on a
// 960-wide picture and scaled to the one painted.
void Logo(PixelImage& img) {
    const vec2 s = Size(img);
    const float u = s.x / 960.0f;
    const float signTop = 120.0f * u;
    // The ropes are painted first, so the branch covers their upper ends and the plank their lower
    // ones.
    Rope(img, {s.x * 0.2f, 30 * u}, {s.x * 0.24f, signTop + 30 * u}, 16.0f * u);
    Rope(img, {s.x * 0.8f, 30 * u}, {s.x * 0.76f, signTop + 30 * u}, 16.0f * u);
    // The branch.
    img.FillRoundRect({0, 10 * u}, {s.x, 52 * u}, 20 * u, kOutline);
    img.FillRoundRectGradient({5 * u, 15 * u}, {s.x - 5 * u, 47 * u}, 16 * u,
                              {0.55f, 0.38f, 0.2f, 1.0f}, {0.36f, 0.24f, 0.13f, 1.0f});
    const vec4 leaves[] = {{0.22f, 0.5f, 0.2f, 1.0f}, {0.32f, 0.62f, 0.25f, 1.0f}};
    const vec2 clumps[] = {{70, 22}, {120, 10}, {880, 24}, {825, 12}, {480, 14}};
    for (int i = 0; i < 5; ++i) {
        // Clump positions are in the 960-wide layout and scaled here; the two greens take turns
        // from one clump to the next.
        const vec2 at = clumps[i] * u;
        img.FillCircle(at, 30 * u, kOutline);
        img.FillCircle(at, 25 * u, leaves[i % 2]);
        img.FillCircle(at + vec2(-7, -8) * u, 9 * u, {0.5f, 0.8f, 0.4f, 0.6f});
    }
    // The plank: outline, a darker lip, the wood with its grain.
    const vec2 min{24 * u, signTop}, max{s.x - 24 * u, s.y - 12 * u};
    img.FillRoundRect(min, max, 34 * u, kOutline);
    img.FillRoundRect(min + vec2(7 * u), max - vec2(7 * u), 28 * u, {0.42f, 0.25f, 0.11f, 1.0f});
    // Stops 22 units above the plank's bottom edge where the layer beneath stops at 7, leaving a
    // 15 unit lip of darker wood.
    img.FillRoundRectGradient(min + vec2(7 * u), max - vec2(7, 22) * u, 28 * u,
                              {0.86f, 0.6f, 0.32f, 1.0f}, {0.66f, 0.42f, 0.2f, 1.0f});
    for (int i = 0; i < 4; ++i) {
        const float y = min.y + (52.0f + 64.0f * static_cast<float>(i)) * u;
        // Every other grain line is shifted right, by 40 units at its left end and 30 at its
        // right, so the lines do not stack up evenly.
        const float shift = 40.0f * static_cast<float>(i % 2) * u;
        img.Line({min.x + 60 * u + shift, y}, {max.x - 90 * u + shift * 0.75f, y + 4 * u}, 4 * u,
                 {0.45f, 0.27f, 0.12f, 0.35f});
    }
    // These are the points where the Rope calls above end; move a rope's end and its nail has to
    // follow.
    for (const float x : {s.x * 0.24f, s.x * 0.76f}) {  // the nails the ropes are tied to
        img.FillCircle({x, signTop + 30 * u}, 13 * u, kOutline);
        img.FillCircle({x, signTop + 30 * u}, 8 * u, {0.75f, 0.75f, 0.8f, 1.0f});
    }
    // The 15 is the lip, so this is the exact middle of the light wood and not of the whole plank.
    // The two words are then centred 128 units apart, the same as their letter height.
    const float mid = (min.y + max.y - 15 * u) * 0.5f;
    RimmedText(img, "ROPE", {s.x * 0.5f, mid - 66 * u}, 128 * u, kGold);
    RimmedText(img, "RUMBLE", {s.x * 0.5f, mid + 62 * u}, 128 * u, {1.0f, 0.97f, 0.88f, 1.0f});
}

void Tile(PixelImage& img) {
    PaintPlate(img, 38.0f, 12.0f);
}

void MarkWon(PixelImage& img) {
    const vec2 c = Size(img) * 0.5f;
    // Outer radius 40 and inner radius 35 on the 84 pixel mark leave a 5 pixel dark rim; MarkLost
    // uses the same pair, so the two marks match in size.
    img.FillCircle(c, c.x - 2, kOutline);
    img.FillCircleGradient(c, c.x - 7, {0.45f, 0.85f, 0.35f, 1.0f}, {0.16f, 0.55f, 0.18f, 1.0f});
    img.FillStar(c + vec2(0, 3), c.x * 0.7f, c.x * 0.3f, 5, 0.0f, {0.05f, 0.25f, 0.05f, 0.5f});
    img.FillStar(c, c.x * 0.68f, c.x * 0.29f, 5, 0.0f, kGold);
}

void MarkLost(PixelImage& img) {
    const vec2 c = Size(img) * 0.5f;
    img.FillCircle(c, c.x - 2, kOutline);
    img.FillCircleGradient(c, c.x - 7, {0.95f, 0.42f, 0.38f, 1.0f}, {0.68f, 0.14f, 0.14f, 1.0f});
    // Half the cross's reach along each axis: about 15 pixels on the 84 mark, with strokes about 9
    // thick.
    const float r = c.x * 0.36f;
    img.Line(c + vec2(-r, -r), c + vec2(r, r), c.x * 0.22f, kWhite);
    img.Line(c + vec2(-r, r), c + vec2(r, -r), c.x * 0.22f, kWhite);
}

// A star won: gold on a dark rim with a drop below; one not won yet: the same shape, hollow.
void Star(PixelImage& img, bool lit) {
    // The shift of 2 and the drop of 4 just fit: on a 96 picture the centre is at 50, the drop's
    // at 54, and with radius 42 it reaches 96 at most.
    const vec2 c = Size(img) * 0.5f + vec2(0, 2);
    const float r = c.x - 6;
    img.FillStar(c + vec2(0, 4), r, r * 0.45f, 5, 0.0f, {0, 0, 0, 0.35f});
    img.FillStar(c, r, r * 0.45f, 5, 0.0f, kOutline);
    // Lit and unlit stars differ in fill and glint alone, so swapping one for the other does not
    // move the outline.
    img.FillStar(c, r - 7, (r - 7) * 0.45f, 5, 0.0f, lit ? kGold : vec4{0.32f, 0.33f, 0.4f, 1.0f});
    if (lit)
        img.FillStar(c + vec2(-r * 0.08f, -r * 0.12f), r * 0.42f, r * 0.2f, 5, 0.0f,
                     {1.0f, 0.97f, 0.75f, 0.7f});
}

void Padlock(PixelImage& img) {
    const vec2 s = Size(img);
    const vec4 body{0.72f, 0.74f, 0.8f, 1.0f};
    const vec2 shackle{s.x * 0.5f, s.y * 0.36f};
    // A whole ring is stroked; the body, painted after it from 0.4 of the height down, hides the
    // lower part and leaves the shackle's arch.
    img.StrokeCircle(shackle, s.x * 0.26f, 16, kOutline);
    img.StrokeCircle(shackle, s.x * 0.26f, 8, body);
    img.FillRoundRect({8, s.y * 0.4f}, {s.x - 8, s.y - 6}, 14, kOutline);
    img.FillRoundRectGradient({14, s.y * 0.4f + 6}, {s.x - 14, s.y - 12}, 10, kWhite, body);
    img.FillCircle({s.x * 0.5f, s.y * 0.64f}, 9, kOutline);
    img.Line({s.x * 0.5f, s.y * 0.66f}, {s.x * 0.5f, s.y * 0.8f}, 8, kOutline);
}

void PageArrow(PixelImage& img, float direction) {
    PaintPlate(img, 44.0f, 12.0f);
    // The 12 is the lip given to PaintPlate, left out so the arrow sits by the middle of the
    // raised face: y 61 on a 128 picture.
    const vec2 c{Size(img).x * 0.5f, (Size(img).y - 12) * 0.5f + 3};
    const float r = 30.0f;
    const vec4 ink{0.25f, 0.18f, 0.1f, 0.8f};
    // direction is 1 for right and -1 for left and only turns x round. On a 128 picture the right
    // arrow has its tip at x 94 and its base at 46, the left one at 34 and 82.
    img.FillPolygon({c + vec2(direction * r, 0), c + vec2(-direction * r * 0.6f, -r),
                     c + vec2(-direction * r * 0.6f, r)},
                    ink);
}

// Darker at the top, where the title's sign and the grid's heading are read over the match.
void Shade(PixelImage& img) {
    const float h = static_cast<float>(img.Height());
    for (int y = 0; y < img.Height(); ++y) {
        const float t = static_cast<float>(y) / h;
        // Alpha falls evenly from 0.82 in the top row to about 0.52 in the bottom one; the pixels
        // stay white, leaving the colour to the image that shows them.
        const float a = 0.82f - 0.3f * t;
        for (int x = 0; x < img.Width(); ++x) img.Blend(x, y, kWhite, a);
    }
}

}  // namespace

void RegisterTitleArt() {
    static bool registered = false;  // painted once, however many scenes are built
    if (registered) return;
    registered = true;
    RegisterPainted("title_logo", {800, 366}, Logo);
    RegisterPainted("tile_level", {200, 200}, Tile);
    RegisterPainted("mark_won", {84, 84}, MarkWon);
    RegisterPainted("mark_lost", {84, 84}, MarkLost);
    RegisterPainted("padlock", {96, 112}, Padlock);
    // RegisterPainted takes a plain function pointer, so small lambdas without captures supply the
    // second argument.
    RegisterPainted("star_lit", {96, 96}, [](PixelImage& i) { Star(i, true); });
    RegisterPainted("star_unlit", {96, 96}, [](PixelImage& i) { Star(i, false); });
    RegisterPainted("button_page_prev", {128, 128}, [](PixelImage& i) { PageArrow(i, -1.0f); });
    RegisterPainted("button_page_next", {128, 128}, [](PixelImage& i) { PageArrow(i, 1.0f); });
    RegisterPainted("title_shade", {54, 96}, Shade);
}

}  // namespace Scenes
