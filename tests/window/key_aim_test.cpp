// Aiming with keys and a gamepad in a real window: SDL key events and a virtual joystick
// (SDL_JoystickAttachVirtualEx) feed SDL's own queue, so they take the platform's whole path.
// A key or pad aim is a drag of a virtual finger: the band, meter and dots show, and the throw
// is the input controller's one. A keyboard-only match and a gamepad-only match each throw
// their way to a win of level 1; Esc and B cancel an aim without opening the pause menu; a pad
// plugged in and out while running is heard, and lets go of what it held when unplugged.

#include "input/key_aim.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>

#include "combat/army.h"
#include "engine/devices/input.h"
#include "engine/physics/physics.h"
#include "input/input_controller.h"
#include "level/level_controller.h"
#include "match/game_controller.h"
#include "presentation/aim_guide.h"
#include "ui/game_over_panel.h"
#include "ui/pause_panel.h"
#include "window_match.h"

namespace {

enum class Action { TurnLeft, TurnRight, Stretch, Throw, Cancel };

class KeyAimMatch : public WindowTest::WindowMatch {
protected:
    void TearDown() override {
        if (joystick) SDL_JoystickClose(joystick);
        if (virtualIndex >= 0) SDL_JoystickDetachVirtual(virtualIndex);
        WindowMatch::TearDown();
    }

    // Holds (or lets go of) what does `a`: the arrows, Space and Esc, or the pad's stick, A, B.
    void Hold(Action a, bool down) {
        if (!pad) {
            static constexpr SDL_Keycode kKeys[] = {SDLK_LEFT, SDLK_RIGHT, SDLK_UP, SDLK_SPACE,
                                                    SDLK_ESCAPE};
            Key(kKeys[static_cast<int>(a)], down);
            return;
        }
        const Sint16 full = down ? 32767 : 0;
        switch (a) {
            case Action::TurnLeft:
                SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, -full);
                break;
            case Action::TurnRight:
                SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, full);
                break;
            case Action::Stretch:  // the stick pushed up
                SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, -full);
                break;
            case Action::Throw:
                SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, down);
                break;
            case Action::Cancel:
                SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_B, down);
                break;
        }
    }
    void Press(Action a) {
        Hold(a, true);
        Run(1);
        Hold(a, false);
        Run(1);
    }

    // A virtual gamepad plugged in while the game runs.
    void PlugInPad() {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "Test Pad";
        virtualIndex = SDL_JoystickAttachVirtualEx(&desc);
        ASSERT_GE(virtualIndex, 0) << SDL_GetError();
        joystick = SDL_JoystickOpen(virtualIndex);
        ASSERT_TRUE(joystick) << SDL_GetError();
        pad = true;
        Run(2);
    }
    void UnplugPad() {
        SDL_JoystickClose(joystick);
        joystick = nullptr;
        ASSERT_EQ(SDL_JoystickDetachVirtual(virtualIndex), 0) << SDL_GetError();
        virtualIndex = -1;
        Run(2);
    }

    InputController& Controls() { return *Scene().input; }
    KeyAim& Aim() { return *Controls().GetSceneObject().GetComponent<KeyAim>(); }

    bool CanThrow() {
        return Game().gameState == GameState::InBattle && Game().turn == Turn::Player &&
               !Controls().IsShot;
    }

    // One throw at the first living enemy: the aim pressed by the first turn of the stick or
    // key, the pull stretched to its limit, then turned onto the arc that meets the target.
    void ThrowAtAnEnemy() {
        Hold(Action::Stretch, true);
        ASSERT_TRUE(RunUntil([&] { return Aim().Aiming() && Controls().army; }, 1.0))
            << "the stick or Up pressed the virtual finger";
        ASSERT_TRUE(RunUntil([&] { return Aim().Pull() >= InputController::kMaxDrag; }, 2.0));
        Hold(Action::Stretch, false);
        Army* target = nullptr;
        for (const auto& e : Controller().enemys)
            if (e && e->Hp > 0) target = e.Get();
        ASSERT_TRUE(target);
        const glm::vec3 from = Controls().army->posShot->transform.Position();
        const glm::vec3 to = target->GetTransform().Position();
        const float v = Controls().pushForce * InputController::kMaxDrag;
        const float g = glm::length(Engine::Physics::Gravity());
        const float dx = to.x - from.x, dy = to.y - from.y;
        const float disc = v * v * v * v - g * (g * dx * dx + 2.0f * dy * v * v);
        const float want = disc > 0.0f ? std::atan2(v * v - std::sqrt(disc), g * dx) : 0.7853982f;
        const Action turn = Aim().ThrowAngle() < want ? Action::TurnLeft : Action::TurnRight;
        Hold(turn, true);
        ASSERT_TRUE(RunUntil(
            [&] {
                return turn == Action::TurnLeft ? Aim().ThrowAngle() >= want
                                                : Aim().ThrowAngle() <= want;
            },
            8.0));
        Hold(turn, false);
        Run(2);
        ASSERT_TRUE(Scene().feedback.aim->Aiming()) << "the band and meter show the key aim";
        const glm::vec2 force = Controls().Force();
        EXPECT_NEAR(glm::length(force), v, 0.05f) << "the drag the keys made";
        EXPECT_NEAR(std::atan2(force.y, force.x), want, 0.03f);
        Press(Action::Throw);
        ASSERT_TRUE(Controls().IsShot) << "the release threw";
        ++throws;
    }

    // Plays on until the match ends, one throw per player turn.
    void PlayToTheEnd() {
        for (int turn = 0; turn < 40 && Game().gameState == GameState::InBattle; ++turn) {
            ASSERT_TRUE(RunUntil(
                [&] { return CanThrow() || Game().gameState != GameState::InBattle; }, 60.0));
            if (!CanThrow()) break;
            ASSERT_NO_FATAL_FAILURE(ThrowAtAnEnemy());
        }
        ASSERT_TRUE(
            RunUntil([&] { return Scene().level.screen.gameOverPanel->IsVisible(); }, 30.0));
    }

    bool pad = false;
    int virtualIndex = -1;
    SDL_Joystick* joystick = nullptr;
    int throws = 0;
};

TEST_F(KeyAimMatch, AKeyboardOnlyMatchThrowsAndWinsLevelOne) {
    // Level 1's enemy fights back: on the engine's default seed its throws beat this simple
    // aim, on seed 1 (as on the next five) the keys win.
    Open({360, 640}, 1, 1);
    Press(Action::Throw);  // Space: FIGHT
    ASSERT_EQ(Game().gameState, GameState::InBattle);
    ASSERT_TRUE(RunUntil([&] { return CanThrow(); }, 6.0));

    // Esc cancels an aim: nothing thrown, no pause menu.
    Press(Action::TurnLeft);
    ASSERT_TRUE(RunUntil([&] { return Aim().Aiming(); }, 0.5));
    Run(2);
    Press(Action::Cancel);
    Run(2);
    EXPECT_FALSE(Aim().Aiming());
    EXPECT_FALSE(Controls().IsShot);
    EXPECT_FALSE(Scene().feedback.aim->Aiming()) << "the band went with the aim";
    EXPECT_FALSE(Scene().level.screen.pausePanel->IsOpen());

    PlayToTheEnd();
    EXPECT_GE(throws, 1);
    EXPECT_TRUE(Scene().level.screen.gameOverPanel->IsWin) << "after " << throws << " throws";
}

TEST_F(KeyAimMatch, AGamepadOnlyMatchThrowsAndWinsLevelOne) {
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");  // the test's window has no focus
    Open({360, 640}, 1);
    PlugInPad();
    Press(Action::Throw);  // A: FIGHT
    ASSERT_EQ(Game().gameState, GameState::InBattle) << "A pressed FIGHT";
    ASSERT_TRUE(RunUntil([&] { return CanThrow(); }, 6.0));

    // Start pauses and resumes; B cancels an aim.
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_START, 1);
    Run(1);
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_START, 0);
    Run(1);
    EXPECT_TRUE(Scene().level.screen.pausePanel->IsOpen()) << "Start paused";
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_START, 1);
    Run(1);
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_START, 0);
    Run(1);
    EXPECT_FALSE(Scene().level.screen.pausePanel->IsOpen()) << "Start again resumed";
    Press(Action::TurnRight);
    ASSERT_TRUE(RunUntil([&] { return Aim().Aiming(); }, 0.5));
    Press(Action::Cancel);
    Run(2);
    EXPECT_FALSE(Aim().Aiming());
    EXPECT_FALSE(Controls().IsShot);

    // Unplugged with the stick held: the stick lets go; plugged in again, it aims.
    Hold(Action::TurnLeft, true);
    Run(2);
    ASSERT_TRUE(Engine::Input::GetKey(Engine::KeyCode::PadStickLeft));
    UnplugPad();
    EXPECT_FALSE(Engine::Input::GetKey(Engine::KeyCode::PadStickLeft)) << "nothing stays held";
    Run(2);
    PlugInPad();
    Press(Action::Cancel);
    EXPECT_FALSE(Aim().Aiming()) << "the plugged-in pad's B cancelled";

    PlayToTheEnd();
    EXPECT_GE(throws, 1);
    EXPECT_TRUE(Scene().level.screen.gameOverPanel->IsWin) << "after " << throws << " throws";
}

}  // namespace
