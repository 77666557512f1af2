#pragma once
// A match played in a window of SDL's offscreen driver, fed as a player feeds it: SDL's own
// events pushed into SDL's queue (the mouse, keys), so they take the platform's whole path —
// the window's shape, the view, the mapping into the game's screen. RR_RENDER_SHOTS=DIR keeps
// the pictures.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/sdl_platform.h"
#include "engine/random/random.h"
#include "scenes/match_session.h"
#include "support/temp_store.h"

namespace Engine {
class Button;
}
class GameController;
class LevelController;

namespace WindowTest {

struct Rgb {
    int r, g, b;
};
// The sides' colours as the badges and scarves show them; the sky is a paler, greener blue
// than the player's.
bool Blue(Rgb c);
bool Red(Rgb c);

class WindowMatch : public ::testing::Test {
protected:
    // A window of `size` points on level `level`, built and shown, before the fight.
    void Open(glm::ivec2 size, int level,
              std::uint64_t seed = Engine::RandomGenerator::kDefaultSeed);
    void TearDown() override;

    Scenes::MatchScene& Scene() { return session->Scene(); }
    GameController& Game();
    LevelController& Controller();
    void Run(int frames);
    // Runs frames until `done` holds or `seconds` of game time pass; true if it held.
    bool RunUntil(const std::function<bool()>& done, double seconds);

    // A game screen point (pixels from the bottom left of the view) as a window point.
    glm::vec2 WindowPoint(glm::vec2 screen) const;
    glm::vec2 ScreenOf(glm::vec2 world) const;  // through the main camera as it stands
    void Mouse(Uint32 type, glm::vec2 screen);  // SDL_MOUSEBUTTONDOWN/UP or SDL_MOUSEMOTION
    void Key(SDL_Keycode key, bool down);
    void Tap(SDL_Keycode key);  // down this frame, up the next
    void Click(Engine::Button& button);
    // Presses FIGHT with the mouse and waits for the player's first turn.
    void Fight();

    // Draws the next frame and reads it back (rows from the top).
    void Shot(const std::string& name);
    // Pixels of a box (fractions of the picture, y from the top) that pass a test.
    int Count(float x0, float y0, float x1, float y1, bool (*pass)(Rgb)) const;

    TestSupport::TempStore dir;
    std::unique_ptr<Scenes::MatchSession> session;
    Engine::SdlPlatform* platform = nullptr;
    Uint32 windowId = 0;
    glm::ivec2 pictureSize{0};
    std::vector<std::uint8_t> pixels;
};

}  // namespace WindowTest
