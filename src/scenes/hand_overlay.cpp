/*
 * Paints the hand pictures in memory and builds the overlay that shows them. Each pixel is tested
 * against a list of rounded shapes and blended back to front, and the result is registered under a
 * name made from the hand type and the finger's state. BuildHandOverlay registers the pictures
 * first, then lays out the canvas, and last hands its parts and sprites to the controller.
 * Painting and sprites share Tip, so the drawn finger and the pivot move together.
 */
#include "scenes/hand_overlay.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/glm.hpp>
#include <vector>

#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/canvas/shadow.h"
#include "engine/canvas/sprite_pictures.h"
#include "engine/canvas/ui_rect.h"
#include "engine/effects/particle_system.h"
#include "engine/scene/scene_object.h"
#include "hand/hand_controller.h"
#include "presentation/panel_parts.h"

namespace Scenes {
namespace {

using glm::vec2;
using glm::vec3;

constexpr glm::ivec2 kPicture{128, 160};          // pixels
constexpr vec2 kPictureOnScreen{160.0f, 200.0f};  // canvas units
constexpr int kOverlayOrder = 1000;               // above every other canvas

// Signed distances, pixels (negative inside).
float Capsule(vec2 p, vec2 a, vec2 b, float r) {
    const vec2 pa = p - a;
    const vec2 ba = b - a;
    // h is the place of the nearest point along the segment, 0 at a and 1 at b; clamping it is
    // what rounds the ends. The two ends must differ, or this divides by zero.
    const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - r;
}
float RoundBox(vec2 p, vec2 centre, vec2 half, float r) {
    // half includes the rounding: the box is shrunk by r here and grown by r again below. On the
    // cuff's right edge, at x 92 and y 14, q is (5, -8), so the distance is 5 + 0 - 5 = 0.
    const vec2 q = glm::abs(p - centre) - half + vec2(r);
    return glm::length(glm::max(q, vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

struct Look {
    vec3 fill;
    vec3 outline;
    vec3 cuff;
};

// The fingertip, pixels from the lower-left corner: where the picture touches the screen.
vec2 Tip(bool down) {
    return down ? vec2{40.0f, 131.0f} : vec2{40.0f, 155.0f};
}

// One piece of the hand, its distance function and whether it wears the cuff's colour.
struct Part {
    float (*distance)(vec2 p, bool down);
    bool cuff;
};

// Back to front: the cuff, the palm, three fingers curled over it, the thumb, and the pointing
// index finger on top (shorter when pressing: it leans into the screen).
const Part kParts[] = {
    {[](vec2 p, bool) {
         return RoundBox(p, {62.0f, 14.0f}, {30.0f, 13.0f}, 5.0f);
     },
     true},
    {[](vec2 p, bool) {
         return RoundBox(p, {62.0f, 52.0f}, {33.0f, 28.0f}, 14.0f);
     },
     false},
    {[](vec2 p, bool) {
         return Capsule(p, {86.0f, 66.0f}, {86.0f, 74.0f}, 9.0f);
     },
     false},
    {[](vec2 p, bool) {
         return Capsule(p, {70.0f, 70.0f}, {70.0f, 80.0f}, 9.5f);
     },
     false},
    {[](vec2 p, bool) {
         return Capsule(p, {54.0f, 70.0f}, {54.0f, 82.0f}, 9.5f);
     },
     false},
    {[](vec2 p, bool) {
         return Capsule(p, {34.0f, 42.0f}, {14.0f, 64.0f}, 10.0f);
     },
     false},
    {[](vec2 p, bool down) {
         // The capsule ends 9 below the tip but has radius 11, so the finger is drawn 2 pixels
         // past the pivot: up to 157 when raised, inside the 160 rows, and 133 when pressing.
         return Capsule(p, {40.0f, 62.0f}, {40.0f, Tip(down).y - 9.0f}, 11.0f);
     },
     false},
};

Engine::SpritePicture Paint(const Look& look, bool down) {
    constexpr float kOutline = 3.0f;  // pixels
    Engine::SpritePicture picture;
    picture.size = kPicture;
    picture.rgba.assign(static_cast<std::size_t>(kPicture.x * kPicture.y * 4), 0);
    const float shade = down ? 0.9f : 1.0f;
    for (int y = 0; y < kPicture.y; ++y) {
        for (int x = 0; x < kPicture.x; ++x) {
            const vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            glm::vec4 pixel{0.0f};  // premultiplied while painting
            for (const Part& part : kParts) {
                const float d = part.distance(p, down);
                // A one-pixel ramp smooths the edge: d = 0.5 gives no cover, 0 gives half and -0.5
                // gives full.
                const float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
                if (coverage <= 0.0f) continue;
                const vec3 base = part.cuff ? look.cuff : look.fill;
                // A touch darker toward the outline: the pieces look round.
                const float round = 0.82f + 0.18f * std::clamp((-d - kOutline) / 10.0f, 0.0f, 1.0f);
                // Goes from outline to fill over one pixel round a depth of 3: 0 at d = -2.5, half
                // at -3, 1 at -3.5.
                const float inner = std::clamp(-d - kOutline + 0.5f, 0.0f, 1.0f);
                const vec3 colour = glm::mix(look.outline, base * round, inner) * shade;
                pixel = glm::vec4(colour * coverage, coverage) + pixel * (1.0f - coverage);
            }
            // An untouched pixel keeps the zeros it was assigned, and the division below never
            // meets a zero alpha.
            if (pixel.a <= 0.0f) continue;
            const vec3 straight = vec3(pixel) / pixel.a;
            // y counts up from the bottom while rows are stored from the top, so y = 0 lands in
            // row 159, which starts at byte 159 * 128 * 4 = 81408.
            const std::size_t at =
                (static_cast<std::size_t>(kPicture.y - 1 - y) * kPicture.x + x) * 4;
            for (int c = 0; c < 3; ++c)
                picture.rgba[at + static_cast<std::size_t>(c)] =
                    static_cast<std::uint8_t>(std::clamp(straight[c], 0.0f, 1.0f) * 255.0f);
            picture.rgba[at + 3] = static_cast<std::uint8_t>(pixel.a * 255.0f);
        }
    }
    return picture;
}

const Look& LookOf(int type) {
    static const Look looks[kHandTypes] = {
        {{1.0f, 0.83f, 0.67f},
         {0.45f, 0.27f, 0.15f},
         {0.24f, 0.43f, 0.78f}},  // bare hand, blue sleeve
        {{0.98f, 0.98f, 0.98f}, {0.1f, 0.1f, 0.12f}, {0.88f, 0.88f, 0.9f}},  // white glove
    };
    // Types count from 1; anything outside is held to the nearest look, so 0 gives the bare hand
    // and 3 the glove.
    return looks[std::clamp(type, 1, kHandTypes) - 1];
}

Engine::Sprite SpriteOf(int type, bool down) {
    return {HandSpriteName(type, down), vec2(kPicture), Tip(down)};
}

}  // namespace

std::string HandSpriteName(int type, bool down) {
    return "hand" + std::to_string(type) + (down ? "_down" : "_up");
}

void RegisterHandPictures() {
    for (int type = 1; type <= kHandTypes; ++type) {
        for (bool down : {false, true}) {
            const std::string name = HandSpriteName(type, down);
            if (!Engine::SpritePictures::Find(name))
                Engine::SpritePictures::Add(name, Paint(LookOf(type), down));
        }
    }
}

HandController& BuildHandOverlay() {
    RegisterHandPictures();
    Engine::Canvas& canvas = ScreenCanvas("HandCanvas");
    canvas.sortingOrder = kOverlayOrder;
    Engine::SceneObject& root = canvas.GetSceneObject();

    Engine::SceneObject& hand = root.CreateChild("Hand");
    auto& handRect = hand.AddComponent<Engine::UiRect>();
    // Anchored at the overlay's pivot, so that its anchored position is the overlay's local point.
    handRect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    handRect.SetPivot({0.5f, 0.5f});
    handRect.SetSizeDelta({0.0f, 0.0f});

    Engine::SceneObject& finger = hand.CreateChild("Finger");
    auto& fingerRect = finger.AddComponent<Engine::UiRect>();
    fingerRect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    // 160 by 200 keeps the picture's 4 to 5 shape, at 1.25 units a pixel.
    fingerRect.SetSizeDelta(kPictureOnScreen);
    auto& image = finger.AddComponent<Engine::Image>();
    image.raycastTarget = false;  // the overlay never takes a touch from the game
    auto& shadow = finger.AddComponent<Engine::Shadow>();
    shadow.offset = {10.0f, -12.0f};
    shadow.color = {0.0f, 0.0f, 0.0f, 0.35f};

    Engine::SceneObject& click = root.CreateChild("ClickEffect");
    auto& effect = click.AddComponent<Engine::ParticleSystem>();
    effect.playOnAwake = false;
    effect.duration = 0.05f;
    effect.startLifetime = 0.3f;

    // On the root and not on the hand, so that the controller stays active when the hand is
    // switched off below.
    HandController& controller = root.AddComponent<HandController>();
    controller.clickEff = &effect;
    controller.handTrans = &handRect;
    controller.handImg = &image;
    controller.handShadow = &shadow;
    controller.tapTime = kHandTapTime;
    // Both lists fill in step: index 0 is type 1 in each, so one index picks the raised and
    // pressing pictures of the same hand.
    for (int type = 1; type <= kHandTypes; ++type) {
        controller.fingerUpSprites.push_back(SpriteOf(type, false));
        controller.fingerDownSprites.push_back(SpriteOf(type, true));
    }
    hand.SetActive(false);  // shown by a press, or at start when it follows the mouse
    return controller;
}

}  // namespace Scenes
