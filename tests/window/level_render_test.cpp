// A built level drawn offscreen and read back: both sides' colours, text and the fight button
// land where a player would look for them. RR_RENDER_SHOTS=DIR keeps the pictures.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "battle/match_hooks.h"
#include "camera/camera_controller.h"
#include "combat/army.h"
#include "engine/canvas/button.h"
#include "engine/canvas/ui_rect.h"
#include "engine/devices/input.h"
#include "engine/render/frame_renderer.h"
#include "engine/render/offscreen_gl_context.h"
#include "engine/render/png_writer.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/templates.h"
#include "engine/text/language.h"
#include "engine/view/virtual_camera.h"
#include "hand/hand_controller.h"
#include "presentation/aim_guide.h"
#include "presentation/enemy_marker.h"
#include "presentation/turn_banner.h"
#include "support/match_fixture.h"
#include "support/shipped_languages.h"

namespace {

constexpr glm::ivec2 kSize{540, 960};

struct Rgb {
    int r, g, b;
};

class LevelRender : public TestSupport::MatchFixture {
protected:
    LevelRender() : MatchFixture(Scenes::Presentation::Built) {}
    void SetUp() override {
        std::string error;
        gl = Engine::OffscreenGlContext::Create(kSize, error);
        ASSERT_TRUE(gl) << error;
        renderer = Engine::MakeGlRenderer();
        ASSERT_TRUE(renderer->Init(error)) << error;
    }
    void LoadLevel(int level) {
        Engine::SettingsStore::Current().SetInt("g_l", level);
        LoadMatch();
    }

    // Draws the frame as it stands and reads it back (rows from the top).
    void Shot(const std::string& name) {
        renderer->Render(kSize);
        ASSERT_TRUE(renderer->ReadPixels(kSize, pixels));
        if (const char* dirName = std::getenv("RR_RENDER_SHOTS")) {
            EXPECT_TRUE(Engine::WritePng(std::string(dirName) + "/" + name + ".png", kSize.x,
                                         kSize.y, pixels));
        }
    }
    Rgb At(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(y) * kSize.x + x) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }
    // Pixels of a box (fractions of the view, y from the top) that pass a test.
    int Count(float x0, float y0, float x1, float y1, const std::function<bool(Rgb)>& pass) const {
        int n = 0;
        // Boxes reaching past the picture count what is inside it.
        const auto clip = [](float f, int size) {
            return std::clamp(static_cast<int>(f * size), 0, size);
        };
        for (int y = clip(y0, kSize.y); y < clip(y1, kSize.y); ++y)
            for (int x = clip(x0, kSize.x); x < clip(x1, kSize.x); ++x) n += pass(At(x, y)) ? 1 : 0;
        return n;
    }
    // A screen point (pixels up from the bottom of the game's screen) in the picture (pixels
    // down from its top).
    static glm::vec2 Picture(glm::vec2 screen) {
        const glm::vec2 size = glm::max(glm::vec2(Engine::Input::ScreenSize()), glm::vec2(1.0f));
        return {screen.x / size.x * kSize.x, (1.0f - screen.y / size.y) * kSize.y};
    }
    // Clicks a button through the touch service, as a player would.
    void Click(Engine::Button& button) {
        const glm::vec2 at = button.GetSceneObject().GetComponent<Engine::UiRect>()->ScreenCenter();
        Platform().PressPointer(at);
        app.RunFrames(1);
        Platform().ReleasePointer(at);
        app.RunFrames(1);
    }

    std::unique_ptr<Engine::OffscreenGlContext> gl;
    std::unique_ptr<Engine::FrameRenderer> renderer;
    std::vector<std::uint8_t> pixels;
};

// The sides' colours as the badges show them; the sky is a paler, greener blue than the
// player's.
bool Blue(Rgb c) {
    return c.r < 100 && c.g > 90 && c.g < 160 && c.b > 160;
}
bool Red(Rgb c) {
    return c.r > 170 && c.r > c.g + 90 && c.r > c.b + 90;
}
bool White(Rgb c) {
    return c.r > 235 && c.g > 235 && c.b > 235;
}
bool Orange(Rgb c) {
    return c.r > 200 && c.g > 110 && c.g < 210 && c.b < 90;
}

TEST_F(LevelRender, BuiltLevelShowsBothSidesCountsAndTheFightButton) {
    LoadLevel(1);
    app.RunFrames(30);
    Shot("level_start");
    // The top panel: the player's badge in blue on the left, the enemy's in red on the right,
    // and each count written on its badge.
    EXPECT_GT(Count(0.05f, 0.0f, 0.4f, 0.12f, Blue), 1500);
    EXPECT_LT(Count(0.6f, 0.0f, 0.95f, 0.12f, Blue), 100);
    EXPECT_GT(Count(0.6f, 0.0f, 0.95f, 0.12f, Red), 1500);
    EXPECT_LT(Count(0.05f, 0.0f, 0.4f, 0.12f, Red), 100);
    EXPECT_GT(Count(0.1f, 0.02f, 0.3f, 0.1f, White), 60) << "the player's count";
    EXPECT_GT(Count(0.7f, 0.02f, 0.9f, 0.1f, White), 60) << "the enemy's count";
    // The fight button at the bottom, its caption on it.
    EXPECT_GT(Count(0.25f, 0.85f, 0.75f, 0.97f, Orange), 4000);
    EXPECT_GT(Count(0.3f, 0.87f, 0.7f, 0.95f, White), 200);
    // The formation hangs in the middle of the view: something that is not sky is there.
    const Rgb sky = At(kSize.x / 2, kSize.y / 6);
    EXPECT_GT(
        Count(0.1f, 0.2f, 0.9f, 0.7f,
              [&](Rgb c) {
                  return std::abs(c.r - sky.r) + std::abs(c.g - sky.g) + std::abs(c.b - sky.b) > 90;
              }),
        5000);
    EXPECT_LE(renderer->LastFrame().drawCalls, 40u);
}

// A language chosen while the game runs packs the atlas again from nothing, into a texture of
// its own: the frame after it is the one a renderer started in that language draws, clouds and
// bushes (the engine's own pictures, whose places in the atlas moved) included.
TEST_F(LevelRender, ALanguageChosenWhileRunningDrawsAsOneStartedIn) {
    const TestSupport::ShippedLanguages languages;
    LoadLevel(1);
    app.RunFrames(30);
    Shot("language_before");
    Engine::SetLanguage("ru");  // letters the first atlas does not hold
    app.RunFrames(1);
    Shot("language_switched");
    const std::vector<std::uint8_t> switched = pixels;

    const auto fresh = Engine::MakeGlRenderer();
    std::string error;
    ASSERT_TRUE(fresh->Init(error)) << error;
    fresh->Render(kSize);
    ASSERT_TRUE(fresh->ReadPixels(kSize, pixels));
    EXPECT_TRUE(pixels == switched);
    renderer->Render(kSize);
    ASSERT_TRUE(renderer->ReadPixels(kSize, pixels));
    EXPECT_TRUE(pixels == switched) << "and the frames after it";
}

TEST_F(LevelRender, FightHidesTheButtonAndTheViewCrossesToTheEnemy) {
    LoadLevel(1);
    app.RunFrames(30);
    Click(*scene.level.screen.fightButton);
    app.RunSeconds(1.0);  // the bottom panel has slid away
    Shot("fight_pressed");
    EXPECT_LT(Count(0.25f, 0.85f, 0.75f, 0.97f, Orange), 200) << "the fight button is gone";
    app.RunSeconds(2.0);  // the enemy camera is live
    Shot("enemy_view");
    app.RunSeconds(2.0);  // the battle camera frames the player's shot point
    Shot("battle_view");
}

// A hit shows the unit's bar with its percentage and a burst of sparks; the end of the match
// scales the result panel in over the dimmed battle: banner, icon and continue button.
TEST_F(LevelRender, HitsShowBarsAndSparksAndTheResultPanelScalesIn) {
    LoadLevel(1);
    Click(*scene.level.screen.fightButton);
    ASSERT_TRUE(RunUntil([&] { return Game().turn == Turn::Player; }, 6.0));
    Army& target = *Controller().players.front();
    app.RunFrames(1);
    Shot("before_hit");
    const int bluesBefore = Count(0.0f, 0.15f, 1.0f, 0.8f, Blue);
    target.TakeDamage(1);
    Engine::Instantiate(*Engine::Templates::Find("HitEffect"),
                        target.GetTransform().Position() + glm::vec3(0.0f, -0.8f, -0.5f),
                        glm::quat(1, 0, 0, 0));
    app.RunFrames(6);
    Shot("hit");
    const auto spark = [](Rgb c) { return c.r > 230 && c.g > 120 && c.b < 150; };
    // The bar's fill is the side's blue; the scarves are too, so the bar is what grows.
    EXPECT_GT(Count(0.0f, 0.15f, 1.0f, 0.8f, Blue), bluesBefore + 60) << "the hit point bar";
    EXPECT_GT(Count(0.0f, 0.15f, 1.0f, 0.8f, spark), 60) << "the sparks";
    EXPECT_GT(Count(0.0f, 0.15f, 1.0f, 0.8f, White), 20) << "the percentage";

    for (auto& unit : std::vector<Engine::Ref<Army>>(Controller().enemys))
        if (unit) unit->OnDie();
    const auto gold = [](Rgb c) { return c.r > 220 && c.g > 120 && c.g < 215 && c.b < 90; };
    app.RunFrames(6);  // half way through the panel's scale-in
    Shot("result_opening");
    const int opening = Count(0.0f, 0.2f, 1.0f, 0.6f, gold);
    app.RunFrames(30);
    Shot("result_win");
    const int shown = Count(0.0f, 0.2f, 1.0f, 0.6f, gold);
    EXPECT_GT(shown, 20000) << "the banner and the icon";
    EXPECT_GT(opening, 500);
    EXPECT_LT(opening, shown * 3 / 4) << "the panel grows in, it does not pop";
    EXPECT_GT(Count(0.25f, 0.72f, 0.75f, 0.82f, Orange), 4000) << "the continue button";
}

// Aiming: the dotted trajectory leaves the shooter's side while the finger is held, and the
// thrown egg flies on the release.
TEST_F(LevelRender, AimingShowsTheDotsAndTheThrowFlies) {
    LoadLevel(1);
    Click(*scene.level.screen.fightButton);
    ASSERT_TRUE(RunUntil([&] { return Game().turn == Turn::Player; }, 6.0));
    const glm::vec2 from = Screen({-2.5f, -2.0f}), to = Screen({-4.5f, -4.5f});
    Platform().PressPointer(from);
    app.RunFrames(1);
    for (int i = 1; i <= 4; ++i) {
        Platform().MovePointer(from + (to - from) * (static_cast<float>(i) / 4.0f));
        app.RunFrames(1);
    }
    Shot("aiming");
    const auto dot = [](Rgb c) { return c.r > 225 && c.g > 225 && c.b > 225; };
    const int dots = Count(0.0f, 0.12f, 1.0f, 0.8f, dot);
    EXPECT_GT(dots, 150) << "the trajectory's dots";
    Platform().ReleasePointer(to);
    app.RunSeconds(1.1);  // the attack clip, then the throw
    Shot("throw");
}

// While the player aims just after the turn came: the banner says so, the marker at the right
// edge points at the enemy off screen, and the band runs from the press to the finger.
TEST_F(LevelRender, AimingShowsTheTurnBannerTheEnemyMarkerAndTheBand) {
    LoadLevel(6);
    Click(*scene.level.screen.fightButton);
    ASSERT_TRUE(RunUntil([&] { return Game().turn == Turn::Player; }, 6.0));
    const glm::vec2 from = Screen({-2.5f, -3.0f}), to = Screen({-4.5f, -5.0f});
    Platform().PressPointer(from);
    app.RunFrames(1);
    for (int i = 1; i <= 4; ++i) {
        Platform().MovePointer(from + (to - from) * (static_cast<float>(i) / 4.0f));
        app.RunFrames(1);
    }
    app.RunFrames(12);  // the banner has scaled in
    Shot("aiming_feedback");
    ASSERT_EQ(scene.feedback.banner->Announced(), Turn::Player);
    ASSERT_TRUE(scene.feedback.enemyMarker->Showing());
    ASSERT_TRUE(scene.feedback.aim->Aiming());
    // The banner in the player's blue under the counters, YOUR TURN written on it.
    EXPECT_GT(Count(0.18f, 0.125f, 0.82f, 0.205f, Blue), 12000) << "the banner";
    EXPECT_GT(Count(0.22f, 0.13f, 0.78f, 0.2f, White), 800) << "its caption";
    // The enemy's red marker at the right edge, none at the left.
    EXPECT_GT(Count(0.78f, 0.13f, 1.0f, 0.62f, Red), 2000) << "the enemy marker";
    EXPECT_LT(Count(0.0f, 0.13f, 0.22f, 0.62f, Red), 200);
    // The band: not sky along the line from the press to the finger (screen rows run down).
    const Rgb sky = At(kSize.x / 2, kSize.y / 6);
    int onBand = 0;
    for (int k = 1; k < 10; ++k) {
        const glm::vec2 p = Picture(from + (to - from) * (static_cast<float>(k) / 10.0f));
        const Rgb c = At(static_cast<int>(p.x), static_cast<int>(p.y));
        onBand += std::abs(c.r - sky.r) + std::abs(c.g - sky.g) + std::abs(c.b - sky.b) > 120;
    }
    EXPECT_GE(onBand, 8) << "the band from the press point to the finger";
    EXPECT_LE(renderer->LastFrame().drawCalls, 40u);
}

// After a hit the damage rises over the unit hit, in yellow, and fades.
TEST_F(LevelRender, AHitShowsItsDamageRisingOverTheUnit) {
    LoadLevel(1);
    Click(*scene.level.screen.fightButton);
    ASSERT_TRUE(RunUntil([&] { return Game().turn == Turn::Player; }, 6.0));
    const auto yellow = [](Rgb c) { return c.r > 220 && c.g > 190 && c.b < 120; };
    Army& target = *Controller().players.front();
    const glm::vec2 at = Picture(Screen(glm::vec2(target.GetTransform().Position())));
    const float x = at.x / kSize.x, y = at.y / kSize.y;
    const auto aboveTarget = [&] { return Count(x - 0.15f, y - 0.2f, x + 0.15f, y, yellow); };
    Shot("before_damage");
    const int before = aboveTarget();
    // As a projectile resolves a hit: the hook, then the damage.
    MatchHooks::Hit().Emit(Turn::Enemy, "Player", 24, target.GetSceneObject());
    target.TakeDamage(24);
    app.RunFrames(15);
    Shot("damage_number");
    const int shown = aboveTarget();
    EXPECT_GT(shown, before + 150) << "the number over the unit";
    app.RunSeconds(1.5);
    Shot("damage_gone");
    EXPECT_LT(aboveTarget(), before + 30) << "gone again";
}

// Each side's units wear its colour: where the player's formation hangs the blue of the
// counters, where the enemy's hangs the red.
TEST_F(LevelRender, EachSidesUnitsCarryItsColour) {
    LoadLevel(6);
    Engine::VirtualCamera& overview = *scene.cameras->camPlayer;
    overview.GetTransform().SetPosition({0.0f, -1.0f, -10.0f});
    overview.lens.orthographicSize = 10.0f;
    app.RunSeconds(2.0);
    Shot("team_colours");
    // Below the counters, clear of the trees at the edges.
    const int leftBlue = Count(0.08f, 0.15f, 0.5f, 0.85f, Blue);
    const int leftRed = Count(0.08f, 0.15f, 0.5f, 0.85f, Red);
    const int rightBlue = Count(0.5f, 0.15f, 0.92f, 0.85f, Blue);
    const int rightRed = Count(0.5f, 0.15f, 0.92f, 0.85f, Red);
    EXPECT_GT(leftBlue, 150);
    EXPECT_GT(rightRed, 150);
    EXPECT_LT(leftRed * 4, leftBlue) << leftRed;
    EXPECT_LT(rightBlue * 4, rightRed) << rightBlue;
}

// The hand overlay's drop shadow as a player sees it: switched on it darkens the scene beside
// the finger picture; switched off (SetHandShadow(false), or no --hand-shadow at start) the
// same frame has none.
TEST_F(LevelRender, TheHandsDropShadowShowsOnlyWhileSwitchedOn) {
    LoadLevel(1);
    HandController& hand = *scene.hand;
    const bool wasShown = HandController::isShowHand, hadShadow = HandController::isHandShadow;
    HandController::isShowHand = true;
    hand.HandDown(glm::vec2(Platform().ScreenSize()) * 0.5f);
    app.RunFrames(3);  // the down picture is in
    hand.SetHandShadow(true);
    Shot("hand_shadow_on");
    const std::vector<std::uint8_t> on = pixels;
    hand.SetHandShadow(false);
    Shot("hand_shadow_off");
    HandController::isShowHand = wasShown;
    HandController::isHandShadow = hadShadow;

    int darker = 0, lighter = 0;  // pixels of the shadowed frame against the plain one
    for (std::size_t i = 0; i + 3 < on.size(); i += 4) {
        const int d = (pixels[i] + pixels[i + 1] + pixels[i + 2]) - (on[i] + on[i + 1] + on[i + 2]);
        darker += d > 30;
        lighter += d < -30;
    }
    EXPECT_GT(darker, 300) << "the shadow beside the finger";
    EXPECT_EQ(lighter, 0) << "a shadow only darkens";
}

// Full levels' formations, both in one wide view: each side's half is full of monsters, ropes
// and planks, and the whole frame still takes a handful of draw calls.
class FullLevelRender : public LevelRender, public testing::WithParamInterface<int> {};

TEST_P(FullLevelRender, DrawsBothFormationsInAFewDrawCalls) {
    LoadLevel(GetParam());
    Engine::VirtualCamera& overview = *scene.cameras->camPlayer;
    overview.GetTransform().SetPosition({0.0f, -1.0f, -10.0f});
    overview.lens.orthographicSize = 13.0f;
    app.RunSeconds(2.0);
    Shot("full_level_" + std::to_string(GetParam()));
    const Rgb sky = At(kSize.x / 2, kSize.y / 5);
    const auto notSky = [&](Rgb c) {
        return std::abs(c.r - sky.r) + std::abs(c.g - sky.g) + std::abs(c.b - sky.b) > 120;
    };
    // Clear of the trees at the edges.
    EXPECT_GT(Count(0.06f, 0.3f, 0.46f, 0.62f, notSky), 4000) << "the player's formation";
    EXPECT_GT(Count(0.54f, 0.3f, 0.94f, 0.62f, notSky), 4000) << "the enemy's formation";
    EXPECT_LE(renderer->LastFrame().drawCalls, 40u);
    EXPECT_GT(renderer->LastFrame().triangles, 3000u);
}
// Chickens, wolves and kongs; Godzilas and Darkvanders (the last level, the fullest).
INSTANTIATE_TEST_SUITE_P(Levels, FullLevelRender, testing::Values(6, 12));

}  // namespace
