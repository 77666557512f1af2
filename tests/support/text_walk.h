#pragma once
// The text walk: the window game's screens opened one by one as a player reaches them, each
// drawn once at a text size and on a screen shape, and every caption drawn compared with the
// box it belongs in (its plate or button) and with the smallest readable size. Returns what
// fails, so a test can list them all at once: a caption past its box, off the screen, or drawn
// smaller than 14 pixels at 540 × 960 (scaled with the view and the text size). Captions are
// measured exactly as they are drawn (the frame builder's own layout, the real font), so the
// walk tells what a player would see, whatever the captions say (another language included).
// Header-only, for the test programs that link the game layer.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "combat/army.h"
#include "data/game_data.h"
#include "engine/canvas/button.h"
#include "engine/canvas/text.h"
#include "engine/platform/application.h"
#include "engine/platform/headless_platform.h"
#include "engine/render/frame_builder.h"
#include "engine/render/glyph_atlas.h"
#include "engine/render/texture_atlas.h"
#include "engine/scene/lifecycle.h"
#include "engine/text/language.h"
#include "engine/time/time.h"
#include "level/level_controller.h"
#include "match/game_controller.h"
#include "scenes/match_scene.h"
#include "scenes/match_session.h"
#include "scenes/title_screens.h"
#include "support/formation_scene.h"
#include "support/temp_store.h"
#include "ui/campaign_panel.h"
#include "ui/game_over_panel.h"
#include "ui/level_select_panel.h"
#include "ui/pause_panel.h"
#include "ui/settings_panel.h"
#include "ui/title_panel.h"

namespace TestSupport {

enum class WalkedScreen { Title, Levels, Settings, Match, Pause, Result, CampaignEnd };
inline constexpr WalkedScreen kEveryScreen[] = {
    WalkedScreen::Title, WalkedScreen::Levels, WalkedScreen::Settings,   WalkedScreen::Match,
    WalkedScreen::Pause, WalkedScreen::Result, WalkedScreen::CampaignEnd};

inline const char* Name(WalkedScreen s) {
    switch (s) {
        case WalkedScreen::Title:
            return "title";
        case WalkedScreen::Levels:
            return "levels";
        case WalkedScreen::Settings:
            return "settings";
        case WalkedScreen::Match:
            return "match";
        case WalkedScreen::Pause:
            return "pause";
        case WalkedScreen::Result:
            return "result";
        case WalkedScreen::CampaignEnd:
            return "campaign end";
    }
    return "?";
}

// The phone held upright (the game's own shape) and a desktop window.
enum class Orientation { Portrait, Landscape };
inline glm::ivec2 ViewOf(Orientation o) {
    return o == Orientation::Portrait ? glm::ivec2{540, 960} : glm::ivec2{1280, 720};
}

struct TextOffender {
    std::string screen, text, object, problem;
    std::string Describe() const {
        return screen + ": \"" + text + "\" (" + object + ") " + problem;
    }
};

namespace TextWalkDetail {

inline std::string Px(float v) {
    return std::to_string(static_cast<int>(v * 10.0f + 0.5f) / 10) + "." +
           std::to_string(static_cast<int>(v * 10.0f + 0.5f) % 10);
}

// Half a pixel either way is rounding, not a fault.
constexpr float kSlack = 0.5f;

inline bool Inside(const glm::vec4& inner, const glm::vec4& outer) {
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
           inner.x + inner.z <= outer.x + outer.z + kSlack &&
           inner.y + inner.w <= outer.y + outer.w + kSlack;
}

inline void Judge(const std::vector<Engine::DrawnText>& drawn, glm::ivec2 view,
                  const std::string& screen, std::vector<TextOffender>& out) {
    const glm::vec4 whole{0.0f, 0.0f, static_cast<float>(view.x), static_cast<float>(view.y)};
    for (const Engine::DrawnText& t : drawn) {
        std::vector<std::string> problems;
        if (t.lineHeight + kSlack < t.smallest)
            problems.push_back(Px(t.lineHeight) + " px tall, under " + Px(t.smallest));
        if (!t.world && !Inside(t.bounds, t.plate))
            problems.push_back(Px(t.bounds.z) + "x" + Px(t.bounds.w) + " px past its " +
                               Px(t.plate.z) + "x" + Px(t.plate.w) + " box");
        if (!Inside(t.bounds, whole)) problems.push_back("off the screen");
        for (const std::string& p : problems) {
            const bool seen = std::any_of(out.begin(), out.end(), [&](const TextOffender& o) {
                return o.text == t.text && o.object == t.object && o.problem == p;
            });
            if (!seen) out.push_back({screen, t.text, t.object, p});
        }
    }
}

}  // namespace TextWalkDetail

// Walks `screens` in the order given (each is reached from where a player would reach it, so
// the order does not matter) with the text at `textSizePercent` of its own size. `before` runs
// on the walk's own settings store before the game is built (a language chosen, say).
inline std::vector<TextOffender> WalkTexts(const std::vector<WalkedScreen>& screens,
                                           int textSizePercent, Orientation orientation,
                                           const std::function<void()>& before = {}) {
    std::vector<TextOffender> offenders;
    const glm::ivec2 view = ViewOf(orientation);
    TempStore store;
    // A player past the first lesson, on level 1, with two levels reached.
    Engine::SettingsStore::Current().SetInt("g_l", 1);
    Engine::SettingsStore::Current().SetInt("g_l_lesson", 1);
    Engine::SettingsStore::Current().SetInt("g_l_max", 2);
    if (before) before();

    Engine::TextureAtlas atlas;
    Engine::GlyphAtlas glyphs;
    std::string error;
    if (!glyphs.Build(atlas, error, 80, true, Engine::LanguageLetters())) {  // as the renderer does
        ADD_FAILURE() << "no font: " << error;
        return offenders;
    }
    Engine::Text::SetSizeScale(static_cast<float>(textSizePercent) / 100.0f);
    {
        Scenes::MatchSession session(std::make_unique<Engine::HeadlessPlatform>(1.0 / 60.0, view),
                                      Scenes::Presentation::Built);
        Engine::Application& app = session.App();
        Scenes::TitleScreens titles;
        auto data = ShippedGameData();
        if (!data) {
            ADD_FAILURE() << "the shipped assets must load";
            return offenders;
        }
        Scenes::MatchScene& scene =
            session.Load(data, std::nullopt, 1, [&titles](Scenes::MatchScene& built) {
                titles = Scenes::BuildTitleScreens(built, true);
            });
        app.RunFrames(40);
        const auto runUntil = [&](auto done, double seconds) {
            const double end = Engine::Time::GameTime() + seconds;
            while (!done() && Engine::Time::GameTime() < end) app.RunFrames(1);
            return done();
        };
        // A match under way: the player's turn, with a unit's hit points showing.
        const auto toMatch = [&] {
            if (scene.level.screen.settingsPanel->IsOpen())
                scene.level.screen.settingsPanel->Back();
            if (titles.title && titles.title->IsOpen()) titles.title->PlayLevel();
            if (titles.levels && titles.levels->IsOpen()) titles.levels->Back();
            if (titles.title && titles.title->IsOpen()) titles.title->PlayLevel();
            app.RunFrames(30);
            GameController& game = *scene.gameController;
            if (game.gameState != GameState::InBattle && scene.level.screen.fightButton)
                scene.level.screen.fightButton->onClick.Invoke();
            runUntil([&] { return game.turn == Turn::Player; }, 10.0);
            LevelController& level = *scene.level.levelController;
            for (const auto& unit : level.players)
                if (unit) {
                    unit->TakeDamage(1);
                    break;
                }
            app.RunFrames(20);
        };
        Engine::FrameBuilder builder(atlas, glyphs);
        Engine::FrameGeometry frame;
        std::vector<Engine::DrawnText> drawn;
        builder.LogTexts(&drawn);
        bool aimed = false;
        for (const WalkedScreen s : screens) {
            switch (s) {
                case WalkedScreen::Title:
                case WalkedScreen::Levels:
                case WalkedScreen::Settings:
                    // The title screens come back from the pause menu, as a player goes.
                    if (scene.level.screen.pausePanel && !titles.title->IsOpen() &&
                        !titles.levels->IsOpen()) {
                        scene.level.screen.pausePanel->Open();
                        scene.level.screen.pausePanel->OpenTitle();
                    }
                    if (scene.level.screen.settingsPanel->IsOpen())
                        scene.level.screen.settingsPanel->Back();
                    if (titles.levels->IsOpen()) titles.levels->Back();
                    if (s == WalkedScreen::Levels) titles.title->OpenLevels();
                    if (s == WalkedScreen::Settings) titles.title->OpenSettings();
                    break;
                case WalkedScreen::Match:
                    // Aiming: a press held and pulled back, the power meter up.
                    toMatch();
                    app.Headless()->PressPointer(glm::vec2(view) * 0.5f);
                    app.RunFrames(1);
                    app.Headless()->MovePointer(glm::vec2(view) * glm::vec2(0.4f, 0.42f));
                    aimed = true;
                    break;
                case WalkedScreen::Pause:
                    toMatch();
                    scene.level.screen.pausePanel->Open();
                    break;
                case WalkedScreen::Result:
                    toMatch();
                    for (const auto& unit : scene.level.levelController->enemys)
                        if (unit) unit->OnDie();
                    runUntil([&] { return scene.level.screen.gameOverPanel->IsVisible(); }, 5.0);
                    break;
                case WalkedScreen::CampaignEnd:
                    // As after the first win of the last level: continue, then the end.
                    toMatch();
                    for (const auto& unit : scene.level.levelController->enemys)
                        if (unit) unit->OnDie();
                    runUntil([&] { return scene.level.screen.gameOverPanel->IsVisible(); }, 5.0);
                    scene.level.screen.gameOverPanel->TapContinue();
                    if (titles.challenge.campaign) titles.challenge.campaign->Open();
                    break;
            }
            app.RunFrames(60);  // fades and slides done, stars risen
            drawn.clear();
            builder.Build(glm::vec2(view), frame);
            TextWalkDetail::Judge(drawn, view, Name(s), offenders);
            if (aimed) {
                app.Headless()->ReleasePointer(glm::vec2(view) * glm::vec2(0.4f, 0.42f));
                aimed = false;
                // The throw lands and the player's turn comes round again.
                runUntil([&] { return scene.gameController->turn == Turn::Enemy; }, 5.0);
            }
            if (s == WalkedScreen::Pause) scene.level.screen.pausePanel->Close();
            if (s == WalkedScreen::CampaignEnd && titles.challenge.campaign)
                titles.challenge.campaign->PlayOn();
        }
    }
    Engine::Text::SetSizeScale(1.0f);
    return offenders;
}

}  // namespace TestSupport
