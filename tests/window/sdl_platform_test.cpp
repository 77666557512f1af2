// SdlPlatform's event streams, fed through SDL's own queue in a window of the offscreen driver
// (no display needed): the mouse is finger 0 mapped into the view's pixels (letterboxed here),
// SDL's mouse-as-touch copies are dropped, real fingers are numbered from 1, focus and
// minimising pause once, and every way out gives one quit.

#include "engine/platform/sdl_platform.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>

namespace {

using Engine::PlatformEvent;
using K = PlatformEvent::Kind;

class SdlStreams : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::WindowOptions options;
        options.offscreen = true;
        options.vsync = false;
        options.size = {540, 1200};  // taller than 9:16: bars above and below
        std::string error;
        platform = Engine::SdlPlatform::Create(options, error);
        ASSERT_TRUE(platform) << error;
        windowId = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
        Poll();  // what the window said about itself when it opened
    }

    std::vector<PlatformEvent> Poll() {
        std::vector<PlatformEvent> out;
        platform->PollEvents(out);
        return out;
    }
    void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    void Mouse(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion = {type, 0, windowId, which, 0, x, y, 0, 0};
        } else {
            e.button.type = type;
            e.button.windowID = windowId;
            e.button.which = which;
            e.button.button = button;
            e.button.x = x;
            e.button.y = y;
        }
        Push(e);
    }
    void Finger(Uint32 type, SDL_TouchID touch, SDL_FingerID finger, float x, float y) {
        SDL_Event e{};
        e.tfinger.type = type;
        e.tfinger.touchId = touch;
        e.tfinger.fingerId = finger;
        e.tfinger.x = x;
        e.tfinger.y = y;
        e.tfinger.windowID = windowId;
        Push(e);
    }
    void Window(Uint8 what) {
        SDL_Event e{};
        e.window.type = SDL_WINDOWEVENT;
        e.window.windowID = windowId;
        e.window.event = what;
        Push(e);
    }
    static std::vector<K> Kinds(const std::vector<PlatformEvent>& events) {
        std::vector<K> k;
        for (const auto& e : events) k.push_back(e.kind);
        return k;
    }

    std::unique_ptr<Engine::SdlPlatform> platform;
    Uint32 windowId = 0;
};

// The display check keeps SDL's video started for the window opened next (starting it twice
// in a row only delays the first frame), however often it is asked; the window ends it, and a
// window drawn offscreen still gets the offscreen driver after a check of the display.
TEST(SdlVideoStart, TheDisplayCheckHandsItsStartToTheNextWindow) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        GTEST_SKIP() << "needs a display (xvfb-run)";
    }
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);  // an offscreen window of an earlier test set it
    std::string why;
    ASSERT_TRUE(Engine::SdlPlatform::DisplayAvailable(why)) << why;
    ASSERT_TRUE(Engine::SdlPlatform::DisplayAvailable(why)) << why;
    EXPECT_NE(SDL_WasInit(SDL_INIT_VIDEO), 0u) << "kept for the window";
    for (const bool offscreen : {false, true}) {
        SCOPED_TRACE(offscreen ? "offscreen" : "on the display");
        if (offscreen) {
            SDL_ResetHint(SDL_HINT_VIDEODRIVER);
            ASSERT_TRUE(Engine::SdlPlatform::DisplayAvailable(why)) << why;
        }
        Engine::WindowOptions options;
        options.offscreen = offscreen;
        options.vsync = false;
        options.gamepads = false;
        options.size = {64, 64};
        std::string error;
        {
            const auto window = Engine::SdlPlatform::Create(options, error);
            ASSERT_TRUE(window) << error;
            EXPECT_EQ(std::string(SDL_GetCurrentVideoDriver()) == "offscreen", offscreen);
        }
        EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u) << "the window's end ends SDL's video";
    }
}

TEST_F(SdlStreams, ATallWindowShowsTheLetterboxedNineBySixteenOfTheDrawable) {
    EXPECT_EQ(platform->DrawableSize(), glm::ivec2(540, 1200));
    EXPECT_EQ(platform->ScreenSize(), glm::ivec2(540, 960));
    EXPECT_EQ(platform->View().origin, glm::ivec2(0, 120));
}

TEST_F(SdlStreams, TheMouseIsFingerZeroInViewPixelsFromTheBottomLeft) {
    Mouse(SDL_MOUSEBUTTONDOWN, 10, 1200 - 120 - 20);
    Mouse(SDL_MOUSEMOTION, 30, 1200 - 120 - 40);
    Mouse(SDL_MOUSEBUTTONDOWN, 400, 400, SDL_TOUCH_MOUSEID);  // a touch's mouse copy
    Mouse(SDL_MOUSEBUTTONDOWN, 400, 400, 0, SDL_BUTTON_RIGHT);
    Mouse(SDL_MOUSEBUTTONUP, 10, 1190);  // on the bottom bar: outside the view
    const auto events = Poll();
    ASSERT_EQ(Kinds(events), (std::vector<K>{K::PointerDown, K::PointerMove, K::PointerUp}));
    EXPECT_EQ(events[0].position, glm::vec2(10, 20));
    EXPECT_EQ(events[1].position, glm::vec2(30, 40));
    EXPECT_EQ(events[2].position, glm::vec2(10, -110));
    for (const auto& e : events) EXPECT_EQ(e.finger, 0);
}

TEST_F(SdlStreams, RealFingersCountFromOneAndTheMouseAsATouchIsDropped) {
    Finger(SDL_FINGERDOWN, SDL_MOUSE_TOUCHID, 0, 0.5f, 0.5f);  // the mouse, seen twice
    Finger(SDL_FINGERDOWN, 5, 77, 0.5f, 0.5f);
    Finger(SDL_FINGERDOWN, 5, 78, 0.25f, 1.0f);
    Finger(SDL_FINGERMOTION, 5, 99, 0.5f, 0.5f);  // went down before the window saw it
    Finger(SDL_FINGERUP, 5, 77, 0.5f, 0.5f);
    Finger(SDL_FINGERDOWN, 5, 79, 0.5f, 0.5f);  // takes the lowest free number again
    const auto events = Poll();
    ASSERT_EQ(Kinds(events),
              (std::vector<K>{K::FingerDown, K::FingerDown, K::FingerUp, K::FingerDown}));
    EXPECT_EQ(events[0].finger, 1);
    EXPECT_EQ(events[0].position, glm::vec2(270, 600 - 120));
    EXPECT_EQ(events[1].finger, 2);
    EXPECT_EQ(events[1].position, glm::vec2(135, -120));
    EXPECT_EQ(events[2].finger, 1);
    EXPECT_EQ(events[3].finger, 1);
}

TEST_F(SdlStreams, FocusAndMinimisingPauseOnceAndCloseSignalsAndQuitGiveOneQuit) {
    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    Window(SDL_WINDOWEVENT_MINIMIZED);
    Window(SDL_WINDOWEVENT_RESTORED);
    Window(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_EQ(Kinds(Poll()), (std::vector<K>{K::Pause, K::Resume}));

    Window(SDL_WINDOWEVENT_CLOSE);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    EXPECT_EQ(Kinds(Poll()), (std::vector<K>{K::Quit}));
    std::raise(SIGTERM);  // only a flag: the process goes on
    EXPECT_TRUE(Poll().empty()) << "quit was said already";
}

TEST_F(SdlStreams, KeysComeOnceAndInjectedEventsComeFirst) {
    SDL_Event key{};
    key.key.type = SDL_KEYDOWN;
    key.key.windowID = windowId;
    key.key.keysym.sym = SDLK_ESCAPE;
    Push(key);
    key.key.repeat = 1;  // held: no second press
    Push(key);
    key.key.type = SDL_KEYUP;
    key.key.repeat = 0;
    key.key.keysym.sym = SDLK_UP;
    Push(key);
    platform->Inject({K::PointerDown, 0, {5, 5}});
    const auto events = Poll();
    ASSERT_EQ(Kinds(events), (std::vector<K>{K::PointerDown, K::KeyDown, K::KeyUp}));
    EXPECT_EQ(events[1].key, Engine::KeyCode::Escape);
    EXPECT_EQ(events[2].key, Engine::KeyCode::Up);
}

}  // namespace
