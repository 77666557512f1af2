/*
 * Drives a real match session from a test by turning game positions into window points, queuing
 * SDL events there and running frames so that the game takes them in. Open must come first, since
 * it sets the session, platform and window id the other methods use. Pushing an event changes
 * nothing until a frame runs: Tap and Click run their own, while after Mouse and Key the caller
 * must. Pictures come back through a callback that fills the pixels Count reads, so Count needs a
 * Shot before it.
 */
#include "window_match.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "engine/canvas/button.h"
#include "engine/canvas/ui_rect.h"
#include "engine/devices/input.h"
#include "engine/platform/application.h"
#include "engine/random/random.h"
#include "engine/render/png_writer.h"
#include "engine/time/time.h"
#include "engine/view/camera.h"
#include "level/level_controller.h"
#include "match/game_controller.h"
#include "support/formation_scene.h"

namespace WindowTest {

// (60, 120, 220) passes; a paler (130, 190, 240) fails on both red and green.
bool Blue(Rgb c) {
    return c.r < 100 && c.g > 90 && c.g < 160 && c.b > 160;
}
bool Red(Rgb c) {
    return c.r > 170 && c.r > c.g + 90 && c.r > c.b + 90;
}

void WindowMatch::Open(glm::ivec2 size, int level, std::uint64_t seed) {
    Engine::WindowOptions options;
    options.offscreen = true;
    options.vsync = false;
    options.size = size;
    options.fixedFrameSeconds = 1.0 / 60.0;
    std::string error;
    auto made = Engine::SdlPlatform::Create(options, error);
    ASSERT_TRUE(made) << error;
    // A borrowed pointer, taken before ownership moves into the session below; it is good only
    // while the session lives.
    platform = made.get();
    windowId = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
    platform->onScreenshot = [this](glm::ivec2 at, const std::vector<std::uint8_t>& rgba) {
        pictureSize = at;
        pixels = rgba;
    };
    session = std::make_unique<Scenes::MatchSession>(std::move(made));
    auto data = TestSupport::ShippedGameData();
    ASSERT_TRUE(data);
    session->Load(data, level, seed);
    // The units appear only once frames run, so this waits up to ten frames for the first of them.
    for (int i = 0; i < 10 && Controller().playerDict.empty(); ++i) Run(1);
    ASSERT_FALSE(Controller().playerDict.empty());
    Run(30);  // the panels have come in
}

void WindowMatch::TearDown() {
    session.reset();
}

GameController& WindowMatch::Game() {
    return *Scene().gameController;
}
LevelController& WindowMatch::Controller() {
    return *Scene().level.levelController;
}

void WindowMatch::Run(int frames) {
    session->App().RunFrames(frames);
}

// The limit is game time, not wall time. The condition is tested before the first frame and again
// at the end, so one met in the last frame still counts.
bool WindowMatch::RunUntil(const std::function<bool()>& done, double seconds) {
    const double end = Engine::Time::GameTime() + seconds;
    while (!done() && Engine::Time::GameTime() < end) Run(1);
    return done();
}

glm::vec2 WindowMatch::WindowPoint(glm::vec2 screen) const {
    // The offscreen driver has no high-DPI scaling: a point is a pixel. The view may sit inside
    // the drawable (letterboxed).
    const Engine::Viewport view = platform->View();
    const glm::vec2 drawable(platform->DrawableSize());
    const glm::vec2 pixel = screen + glm::vec2(view.origin);
    const glm::vec2 window(platform->WindowSize());
    // Game y grows upwards and window y downwards, hence the flip: in a drawable and window both
    // 960 high, pixel y 100 becomes 860.
    return {pixel.x * window.x / drawable.x, (drawable.y - pixel.y) * window.y / drawable.y};
}

glm::vec2 WindowMatch::ScreenOf(glm::vec2 world) const {
    const glm::vec3 s = session->Scene().mainCamera->WorldToScreenPoint({world.x, world.y, 0.0f});
    return {s.x, s.y};
}

void WindowMatch::Mouse(Uint32 type, glm::vec2 screen) {
    const glm::vec2 at = WindowPoint(screen);
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.windowID = windowId;
        e.motion.x = static_cast<Sint32>(at.x);
        e.motion.y = static_cast<Sint32>(at.y);
        // Motion is sent with the left button held, so it reads as a drag.
        e.motion.state = SDL_BUTTON_LMASK;
    } else {
        e.button.windowID = windowId;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = static_cast<Sint32>(at.x);
        e.button.y = static_cast<Sint32>(at.y);
    }
    // SDL returns 1 only when the event was queued; 0 means a filter dropped it.
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

void WindowMatch::Key(SDL_Keycode key, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = windowId;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = key;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

void WindowMatch::Tap(SDL_Keycode key) {
    Key(key, true);
    Run(1);
    Key(key, false);
    Run(1);
}

void WindowMatch::Click(Engine::Button& button) {
    const glm::vec2 at = button.GetSceneObject().GetComponent<Engine::UiRect>()->ScreenCenter();
    Mouse(SDL_MOUSEBUTTONDOWN, at);
    // A frame between press and release lets the game see the button down before it goes up.
    Run(1);
    Mouse(SDL_MOUSEBUTTONUP, at);
    Run(1);
}

void WindowMatch::Fight() {
    Click(*Scene().level.screen.fightButton);
    ASSERT_EQ(Game().gameState, GameState::InBattle) << "the click missed FIGHT";
    ASSERT_TRUE(RunUntil([&] { return Game().turn == Turn::Player; }, 6.0));
}

void WindowMatch::Shot(const std::string& name) {
    // Emptied first, so an earlier picture cannot pass for the one requested here.
    pixels.clear();
    platform->RequestScreenshot();
    Run(1);
    ASSERT_FALSE(pixels.empty()) << "no picture came back";
    if (const char* dirName = std::getenv("RR_RENDER_SHOTS")) {
        EXPECT_TRUE(Engine::WritePng(std::string(dirName) + "/" + name + ".png", pictureSize.x,
                                     pictureSize.y, pixels));
    }
}

int WindowMatch::Count(float x0, float y0, float x1, float y1, bool (*pass)(Rgb)) const {
    // Half of 540 becomes 270, and fractions outside 0 to 1 are clamped to the picture. The far
    // edge is excluded, so boxes that share an edge count no pixel twice.
    const auto clip = [](float f, int size) {
        return std::clamp(static_cast<int>(f * size), 0, size);
    };
    int n = 0;
    for (int y = clip(y0, pictureSize.y); y < clip(y1, pictureSize.y); ++y)
        for (int x = clip(x0, pictureSize.x); x < clip(x1, pictureSize.x); ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * pictureSize.x + x) * 4;
            n += pass({pixels[i], pixels[i + 1], pixels[i + 2]}) ? 1 : 0;
        }
    return n;
}

}  // namespace WindowTest
