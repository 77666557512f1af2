// A throw by a real finger: SDL finger events pushed into SDL's own queue reach a match played
// in a window of the offscreen driver, as a touch screen's would. A touch moves no mouse
// pointer, so the drag must be read from the finger that began it, and a second finger
// touching meanwhile neither moves that drag nor throws.

#include <SDL.h>
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/devices/input.h"
#include "engine/platform/application.h"
#include "engine/view/camera.h"
#include "input/input_controller.h"
#include "level/level_controller.h"
#include "match/game_controller.h"
#include "presentation/aim_guide.h"
#include "window_match.h"

namespace {

constexpr glm::ivec2 kWindow{540, 960};  // 9:16: the view fills the window

class TouchThrow : public WindowTest::WindowMatch {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Open(kWindow, 1));
        // The player's turn, as the opening hands it out.
        Scene().gameController->ChangeGameState(GameState::InBattle);
        Scene().gameController->WriteTurn(Turn::Player);
        session->App().RunFrames(1);
    }

    InputController& Input() { return *Scene().input; }

    // A world point as SDL reports a touch on it: a share of the window, from the top left.
    glm::vec2 Touch(glm::vec2 world) {
        const glm::vec3 s = Scene().mainCamera->WorldToScreenPoint({world.x, world.y, 0.0f});
        const glm::vec2 screen = glm::max(glm::vec2(Engine::Input::ScreenSize()), glm::vec2(1.0f));
        return {s.x / screen.x, 1.0f - s.y / screen.y};
    }
    void Finger(Uint32 type, SDL_FingerID finger, glm::vec2 at) {
        SDL_Event e{};
        e.tfinger.type = type;
        e.tfinger.touchId = 3;
        e.tfinger.fingerId = finger;
        e.tfinger.x = at.x;
        e.tfinger.y = at.y;
        e.tfinger.windowID = windowId;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    // One finger pressed at `from` and dragged to `to` over a few frames, kept down.
    void Drag(SDL_FingerID finger, glm::vec2 from, glm::vec2 to) {
        Finger(SDL_FINGERDOWN, finger, Touch(from));
        session->App().RunFrames(1);
        for (int i = 1; i <= 4; ++i) {
            Finger(SDL_FINGERMOTION, finger, Touch(from + (to - from) * (i / 4.0f)));
            session->App().RunFrames(1);
        }
    }
};

TEST_F(TouchThrow, AFingerDragSetsTheForceTheBandAndTheMeterAndItsReleaseThrows) {
    // Two world units left and one down from the press: a pull back and up.
    Drag(41, {0.0f, 0.0f}, {-2.0f, -1.0f});
    const glm::vec2 expected = Input().pushForce * glm::vec2(2.0f, 1.0f);
    EXPECT_NEAR(Input().Force().x, expected.x, 0.05f);
    EXPECT_NEAR(Input().Force().y, expected.y, 0.05f);
    const AimGuide& aim = *Scene().feedback.aim;
    EXPECT_TRUE(aim.Aiming());
    EXPECT_NEAR(aim.Power(), glm::length(glm::vec2(2.0f, 1.0f)) / InputController::kMaxDrag, 0.01f);

    // A second finger touching and moving meanwhile is no part of the aim, nor its release.
    Finger(SDL_FINGERDOWN, 42, Touch({3.0f, 3.0f}));
    session->App().RunFrames(1);
    Finger(SDL_FINGERMOTION, 42, Touch({4.0f, 5.0f}));
    session->App().RunFrames(1);
    EXPECT_NEAR(Input().Force().x, expected.x, 0.05f);
    EXPECT_NEAR(Input().Force().y, expected.y, 0.05f);
    Finger(SDL_FINGERUP, 42, Touch({4.0f, 5.0f}));
    session->App().RunFrames(1);
    EXPECT_FALSE(Input().IsShot) << "the other finger's release threw";
    EXPECT_TRUE(aim.Aiming());

    Finger(SDL_FINGERUP, 41, Touch({-2.0f, -1.0f}));
    session->App().RunFrames(1);
    EXPECT_TRUE(Input().IsShot) << "the aiming finger's release throws";
    EXPECT_FALSE(aim.Aiming());
}

}  // namespace
