/*
 * Paints the game's pictures out of simple shapes and registers them by name, so that a renderer
 * can have each one made when it first needs it. A painter gets an empty PixelImage of the
 * registered size and lays its shapes from back to front, so the order of the calls decides what
 * covers what. Wordless pictures are registered once per run; those with words are registered
 * again whenever the language generation changes. The plate and the registration step are also
 * offered to other screens through two thin wrappers at the end.
 */
#include "scenes/sprite_art.h"

#include <cmath>
#include <glm/glm.hpp>
#include <vector>

#include "engine/canvas/sprite_pictures.h"
#include "engine/render/pixel_image.h"
#include "engine/text/language.h"

namespace Scenes {
namespace {

using Engine::PixelImage;
using glm::vec2;
using glm::vec4;

constexpr float kPi = 3.14159265f;
constexpr vec4 kOutline{0.12f, 0.1f, 0.14f, 1.0f};
constexpr vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};

vec2 Size(const PixelImage& img) {
    return {static_cast<float>(img.Width()), static_cast<float>(img.Height())};
}

// A glossy plate: outline, a darker lip below, a light face with a highlight across its top.
void Plate(PixelImage& img, float radius, float lip) {
    const vec2 s = Size(img);
    const float m = 6.0f;
    img.FillRoundRect({m, m + lip}, {s.x - m, s.y - m}, radius, kOutline);
    // This grey layer reaches lip pixels lower than the face painted next, and that strip is the
    // visible lip. On a 160-high badge with lip 10 the grey ends at 149 and the face at 139.
    img.FillRoundRect({m + 5, m + 5 + lip}, {s.x - m - 5, s.y - m - 5}, radius - 5,
                      {0.55f, 0.55f, 0.58f, 1.0f});
    img.FillRoundRectGradient({m + 5, m + 5}, {s.x - m - 5, s.y - m - 5 - lip}, radius - 5,
                              {1.0f, 1.0f, 1.0f, 1.0f}, {0.8f, 0.8f, 0.82f, 1.0f});
    // The radius is half the highlight's height, so its ends are fully round: a 160-high plate
    // with lip 10 gets a strip 42 high with radius 21.
    img.FillRoundRect({m + 18, m + 12}, {s.x - m - 18, m + 12 + (s.y - lip) * 0.28f},
                      (s.y - lip) * 0.14f, {1.0f, 1.0f, 1.0f, 0.45f});
}

// A plate with a little monster face at its left; the count is written over its middle.
void Badge(PixelImage& img) {
    Plate(img, 40.0f, 10.0f);
    // The face is placed in plain pixels to suit the 260 by 160 badge and does not scale with the
    // picture.
    const vec2 face{52.0f, 70.0f};
    const vec4 ink{0.2f, 0.2f, 0.24f, 0.85f};
    img.FillCircle(face, 30.0f, ink);
    // The smaller light disc leaves a 6 pixel ring of ink showing as the face's rim.
    img.FillCircle(face, 24.0f, {0.95f, 0.95f, 0.97f, 1.0f});
    img.FillCircle(face + vec2(-9, -4), 6.0f, ink);
    img.FillCircle(face + vec2(9, -4), 6.0f, ink);
    img.Line(face + vec2(-10, 10), face + vec2(10, 10), 5.0f, ink);
    // Two little horns: a monster, not a smiley.
    img.FillPolygon({face + vec2(-22, -14), face + vec2(-12, -24), face + vec2(-26, -34)}, ink);
    img.FillPolygon({face + vec2(22, -14), face + vec2(12, -24), face + vec2(26, -34)}, ink);
}

// The fight button carries little stars at its ends; the continue button's longer caption
// fills it, so it goes plain.
void Button(PixelImage& img, bool stars) {
    // A radius near half the height gives the button round ends: 95 for the 210-high fight button.
    // The 14 is the lip, and the star placement below repeats it.
    Plate(img, (img.Height() - 20.0f) * 0.5f, 14.0f);
    if (!stars) return;
    const vec2 s = Size(img);
    const vec4 ink{0.35f, 0.22f, 0.05f, 0.55f};
    // Leaves the lip out of the height, so the stars sit by the middle of the raised face: 101 on
    // a 210-high button, not 105.
    const float cy = (s.y - 14.0f) * 0.5f + 3.0f;
    img.FillStar({62, cy}, 30, 13, 5, 0.0f, ink);
    img.FillStar({s.x - 62, cy}, 30, 13, 5, 0.0f, ink);
}

// Traces the well-known sine and cosine heart curve as a closed polygon of 72 points. The curve is
// 32 units wide and its tip lies 17 below its origin, so a size of 34 gives a heart 32 pixels wide
// with its tip 17 below centre.
std::vector<vec2> Heart(vec2 centre, float size) {
    std::vector<vec2> points;
    for (int i = 0; i < 72; ++i) {
        const float t = 2.0f * kPi * static_cast<float>(i) / 72.0f;
        // The exponent is a whole number, so pow keeps the sign of a negative sine and the left
        // half comes out as a mirror of the right.
        const float x = 16.0f * std::pow(std::sin(t), 3.0f);
        const float y =
            13.0f * std::cos(t) - 5.0f * std::cos(2 * t) - 2.0f * std::cos(3 * t) - std::cos(4 * t);
        // The curve has y up and the picture has y down, hence the minus; without it the heart
        // stands on its head.
        points.push_back(centre + vec2(x, -y) * (size / 34.0f));
    }
    return points;
}

void IconWin(PixelImage& img) {
    const vec2 c = Size(img) * 0.5f;
    const float r = c.x;
    for (int i = 0; i < 12; ++i) {  // rays of glory
        const float a = 2.0f * kPi * static_cast<float>(i) / 12.0f;
        // Rays start every 30 degrees and are 0.13 radians wide, about 7, which leaves wide gaps
        // between them.
        const float b = a + 0.13f;
        img.FillPolygon({c, c + vec2(std::cos(a), std::sin(a)) * r * 0.98f,
                         c + vec2(std::cos(b), std::sin(b)) * r * 0.98f},
                        {1.0f, 0.93f, 0.55f, 0.75f});
    }
    // Covers the inner ends of the rays, so only their tips from 0.7 to 0.98 of the radius show:
    // 112 to 157 pixels on the 320 icon.
    img.FillCircle(c, r * 0.7f, kOutline);
    img.FillCircleGradient(c, r * 0.66f, {1.0f, 0.9f, 0.35f, 1.0f}, {0.93f, 0.6f, 0.08f, 1.0f});
    img.StrokeCircle(c, r * 0.55f, 6.0f, {1.0f, 0.97f, 0.75f, 0.8f});
    img.FillStar(c + vec2(0, 4), r * 0.46f, r * 0.2f, 5, 0.0f, {0.6f, 0.32f, 0.02f, 0.6f});
    img.FillStar(c, r * 0.44f, r * 0.19f, 5, 0.0f, kWhite);
}

void IconLose(PixelImage& img) {
    const vec2 c = Size(img) * 0.5f;
    const float r = c.x;
    img.FillCircle(c, r * 0.72f, kOutline);
    img.FillCircleGradient(c, r * 0.68f, {0.62f, 0.66f, 0.74f, 1.0f}, {0.36f, 0.4f, 0.5f, 1.0f});
    // A slightly larger dark heart set 6 pixels lower shows round the red one as its shadow.
    img.FillPolygon(Heart(c + vec2(0, 6), r * 0.8f), {0.4f, 0.05f, 0.08f, 0.6f});
    img.FillPolygon(Heart(c, r * 0.78f), {0.9f, 0.2f, 0.25f, 1.0f});
    // The crack.
    const std::vector<vec2> crack{c + vec2(-4, -r * 0.3f), c + vec2(12, -r * 0.1f),
                                  c + vec2(-10, r * 0.08f), c + vec2(8, r * 0.3f)};
    // Four points make three strokes. Adding one to i, instead of taking one from the unsigned
    // size, keeps the test sound for an empty list too.
    for (std::size_t i = 0; i + 1 < crack.size(); ++i)
        img.Line(crack[i], crack[i + 1], 9.0f, {0.25f, 0.28f, 0.36f, 1.0f});
}

void Banner(PixelImage& img, const std::string& word, vec4 light, vec4 dark) {
    const vec2 s = Size(img);
    // For the 752 by 184 ribbon, tail is about 90 and drop about 40: the middle ends 40 above the
    // bottom edge and the tails start 40 below the top, so they appear to hang behind it.
    const float tail = s.x * 0.12f, drop = s.y * 0.22f;
    // The ribbon's tails, folded behind its middle.
    for (int side = 0; side < 2; ++side) {
        const float x0 = side == 0 ? 4.0f : s.x - 4.0f;
        const float dir = side == 0 ? 1.0f : -1.0f;
        // The tails run 1.6 times their width inwards, to about 148, while the middle starts at
        // 90; the overlap keeps a gap from opening between them.
        const float x1 = x0 + dir * tail * 1.6f;
        img.FillPolygon({{x0, drop},
                         {x1, drop},
                         {x1, s.y - 4},
                         {x0, s.y - 4},
                         {x0 + dir * tail * 0.55f, (drop + s.y) * 0.5f}},
                        kOutline);
        // The same outline drawn in by 7 pixels, its inner edge still at x1 because the middle
        // covers that end.
        img.FillPolygon({{x0 + dir * 7, drop + 7},
                         {x1, drop + 7},
                         {x1, s.y - 11},
                         {x0 + dir * 7, s.y - 11},
                         {x0 + dir * (tail * 0.55f + 4), (drop + s.y) * 0.5f}},
                        dark);
    }
    img.FillRoundRect({tail, 4}, {s.x - tail, s.y - drop}, 18, kOutline);
    img.FillRoundRectGradient({tail + 7, 11}, {s.x - tail - 7, s.y - drop - 7}, 12, light, dark);
    const float mid = (s.y - drop) * 0.5f + 4.0f;
    const float room = s.x - tail * 2.0f - 40.0f;  // inside the ribbon's rounded ends
    // The shadow goes down first, a little right and below, and the white word over it; both get
    // the same room so that they match.
    img.Text(word, {s.x * 0.5f + 4, mid + 5}, (s.y - drop) * 0.78f, {0, 0, 0, 0.45f}, true, room);
    img.Text(word, {s.x * 0.5f, mid}, (s.y - drop) * 0.78f, kWhite, true, room);
}

void Caption(PixelImage& img, const std::string& words, vec4 colour) {
    const vec2 s = Size(img);
    // The radius is half the plate's height after the inset, 56 for a 120-high caption, and the
    // stroke below follows the same rule from its inset of 8.
    img.FillRoundRect({4, 4}, s - vec2(4), s.y * 0.5f - 4, {0.08f, 0.07f, 0.12f, 0.72f});
    img.StrokeRoundRect({8, 8}, s - vec2(8), s.y * 0.5f - 8, 4, {1, 1, 1, 0.35f});
    // Inside the plate's rounded ends.
    img.Text(words, s * 0.5f, s.y * 0.55f, colour, true, s.x - s.y * 0.8f);
}

void Vignette(PixelImage& img) {
    const vec2 s = Size(img);
    for (int y = 0; y < img.Height(); ++y)
        for (int x = 0; x < img.Width(); ++x) {
            // Measured from the pixel's centre and scaled so that the picture's edges lie at 1,
            // which keeps the shading symmetric.
            const vec2 d = (vec2(x + 0.5f, y + 0.5f) - s * 0.5f) / (s * 0.5f);
            // Alpha is 0.35 in the middle and reaches 1 at the middle of an edge; a corner would
            // come to 1.65, so it is capped.
            const float a = std::min(1.0f, 0.35f + 0.65f * glm::dot(d, d));
            img.Blend(x, y, kWhite, a);
        }
}

// Painted the first time a renderer asks for the picture.
void Register(const char* name, glm::ivec2 size, void (*paint)(PixelImage&)) {
    // The painter runs later, so it holds its own copy of the function pointer. A lambda can be
    // passed for paint only if it captures nothing.
    Engine::SpritePictures::AddPainter(name, size, [paint](Engine::SpritePicture& picture) {
        PixelImage img(picture.size.x, picture.size.y);
        paint(img);
        img.ToStraightRgba8(picture.rgba);
    });
}

}  // namespace

void PaintGameIcon(PixelImage& img) {
    // Drawn on a 512 grid and scaled, so every size is the same picture with edges as crisp.
    // packaging/roperumble.svg draws the same shapes for the desktop's scalable icon (a test
    // compares the two): change both together.
    const float u = static_cast<float>(img.Width()) / 512.0f;
    // Scales without shifting, so it serves for positions and for offsets added to face alike. On
    // a 256 image u is 0.5 and p(504, 504) is (252, 252).
    auto p = [u](float x, float y) { return vec2(x, y) * u; };
    img.FillRoundRect(p(8, 8), p(504, 504), 104 * u, kOutline);
    img.FillRoundRectGradient(p(22, 22), p(490, 490), 92 * u, {0.55f, 0.8f, 1.0f, 1.0f},
                              {0.78f, 0.93f, 0.82f, 1.0f});
    // The branch with its leaves, the rope, and a monster hanging from it.
    img.FillCircle(p(110, 96), 56 * u, kOutline);
    img.FillCircle(p(110, 96), 46 * u, {0.25f, 0.55f, 0.22f, 1.0f});
    img.FillCircle(p(176, 76), 44 * u, kOutline);
    img.FillCircle(p(176, 76), 34 * u, {0.32f, 0.64f, 0.26f, 1.0f});
    img.Line(p(30, 118), p(482, 104), 40 * u, kOutline);
    img.Line(p(34, 116), p(478, 104), 28 * u, {0.55f, 0.36f, 0.2f, 1.0f});
    img.Line(p(256, 110), p(256, 236), 18 * u, kOutline);
    // The rope runs on to 236 although the head's rim starts at 212; the head is painted later and
    // hides the end.
    img.Line(p(256, 110), p(256, 236), 10 * u, {0.45f, 0.68f, 0.3f, 1.0f});
    const vec2 face = p(256, 340);
    const vec4 skin{0.6f, 0.38f, 0.85f, 1.0f};
    img.FillPolygon({face + p(-92, -60), face + p(-58, -96), face + p(-120, -150)}, kOutline);
    img.FillPolygon({face + p(92, -60), face + p(58, -96), face + p(120, -150)}, kOutline);
    img.FillCircle(face, 128 * u, kOutline);
    img.FillCircleGradient(face, 116 * u, {0.75f, 0.56f, 0.95f, 1.0f}, skin);
    for (float side : {-1.0f, 1.0f}) {
        img.FillCircle(face + p(side * 44, -20), 30 * u, kWhite);
        // The pupils sit 6 units nearer the middle and 6 lower than the whites, so the monster
        // looks inwards and down.
        img.FillCircle(face + p(side * 38, -14), 14 * u, kOutline);
    }
    img.FillRoundRect(face + p(-52, 40), face + p(52, 66), 13 * u, kOutline);
    img.FillPolygon({face + p(-30, 46), face + p(-16, 46), face + p(-23, 66)}, kWhite);
    img.FillPolygon({face + p(16, 46), face + p(30, 46), face + p(23, 66)}, kWhite);
    // A throw on its way.
    img.FillStar(p(420, 210), 46 * u, 20 * u, 5, 0.3f, kOutline);
    img.FillStar(p(420, 210), 36 * u, 15 * u, 5, 0.3f, {1.0f, 0.85f, 0.3f, 1.0f});
}

void RegisterSpriteArt() {
    // The pictures never change: registering them again (every start-up path that registers
    // the game's templates does) would repaint them and make the renderer pack them again.
    RegisterWordArt();
    // The word pictures come before this guard because they have a check of their own and must
    // still follow a language change on later calls.
    static bool registered = false;
    if (registered) return;
    registered = true;
    // Both sides share one light painting; the colour that tells them apart comes from the image
    // showing it.
    Register("badge_player", {260, 160}, Badge);
    Register("badge_enemy", {260, 160}, Badge);
    Register("button_fight", {560, 210}, [](PixelImage& i) { Button(i, true); });
    Register("button_continue", {560, 190}, [](PixelImage& i) { Button(i, false); });
    Register("button_menu", {760, 190}, [](PixelImage& i) { Button(i, false); });  // pause menu
    Register("icon_win", {320, 320}, IconWin);
    Register("icon_lose", {320, 320}, IconLose);
    Register("panel_background", {108, 192}, Vignette);
}

void RegisterWordArt() {
    // The result's ribbons and captions carry words: painted again in a new language, and kept
    // in the picture cache under the language too.
    static unsigned registered = ~0u;
    // The starting value of all ones stands for nothing registered yet, so the first call gets
    // through.
    if (registered == Engine::LanguageGeneration()) return;
    registered = Engine::LanguageGeneration();
    // Differs from Register in the last argument, a key such as bar_win@ followed by the language.
    // The key is fixed here but Tr runs when the picture is painted, so this has to be called
    // after a language change and before the next painting.
    const auto words = [](const char* name, glm::ivec2 size, auto paint) {
        Engine::SpritePictures::AddPainter(
            name, size,
            [paint](Engine::SpritePicture& picture) {
                PixelImage img(picture.size.x, picture.size.y);
                paint(img);
                img.ToStraightRgba8(picture.rgba);
            },
            std::string(name) + "@" + Engine::CurrentLanguage());
    };
    words("bar_win", {752, 184}, [](PixelImage& i) {
        Banner(i, Engine::Tr("VICTORY!"), {1.0f, 0.78f, 0.2f, 1.0f}, {0.9f, 0.45f, 0.05f, 1.0f});
    });
    words("bar_lose", {752, 184}, [](PixelImage& i) {
        Banner(i, Engine::Tr("DEFEAT"), {0.55f, 0.62f, 0.78f, 1.0f}, {0.3f, 0.34f, 0.5f, 1.0f});
    });
    words("info_win", {608, 120}, [](PixelImage& i) {
        Caption(i, Engine::Tr("On to the next level!"), {1.0f, 0.9f, 0.45f, 1});
    });
    words("info_lose", {608, 120}, [](PixelImage& i) {
        Caption(i, Engine::Tr("Try this level again"), {0.8f, 0.86f, 1.0f, 1});
    });
}

}  // namespace Scenes

namespace Scenes {

void PaintPlate(PixelImage& img, float radius, float lip) {
    Plate(img, radius, lip);
}

// Has no guard against repeats: callers keep their own flag, as RegisterTitleArt does.
void RegisterPainted(const char* name, glm::ivec2 size, void (*paint)(PixelImage&)) {
    Register(name, size, paint);
}

}  // namespace Scenes
