// The title screen and the level grid, played headless through the platform's keys and
// pointer as a player plays them: what each shows, where the keys and clicks lead, and what
// reaches the settings store.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "battle/match_hooks.h"
#include "combat/army.h"
#include "combat/team_colour.h"
#include "data/game_data.h"
#include "engine/audio/audio.h"
#include "engine/canvas/button.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/canvas/ui_rect.h"
#include "engine/platform/ui_press.h"
#include "engine/scene/lifecycle.h"
#include "engine/text/language.h"
#include "engine/time/time.h"
#include "match/game_manager.h"
#include "match/level_progress.h"
#include "match/player_pref_param.h"
#include "match/player_settings.h"
#include "scenes/title_screens.h"
#include "support/match_fixture.h"
#include "support/shipped_languages.h"
#include "ui/bottom_panel.h"
#include "ui/game_over_panel.h"
#include "ui/level_caption.h"
#include "ui/level_select_panel.h"
#include "ui/level_tile.h"
#include "ui/pause_panel.h"
#include "ui/settings_panel.h"
#include "ui/title_panel.h"
#include "ui/top_panel.h"

namespace {

using Engine::KeyCode;
using Engine::SettingsStore;

// Drives the title, the level grid, the settings and the pause menu with keys and taps, and checks
// where each press leads and what is left in the settings store. A test loads the scene on its own
// settings text and then steps frames, because a press and a fade both need some to take effect.
// The later fixture builds on the first one, adds the visual parts and puts back the engine-wide
// settings its tests change. The panel accessors work only once a load has filled in the screens.
class TitleScreen : public TestSupport::MatchFixture {
protected:
    explicit TitleScreen(Scenes::Presentation presentation = Scenes::Presentation::LeftOut)
        : MatchFixture(presentation) {}
    // The level scene as the window game builds it, on a store holding `settings`.
    // `levels`: that many level records, the shipped ones over again (0: as shipped).
    void LoadWithTitle(const std::string& settings, bool showTitle = true, std::size_t levels = 0) {
        // Empty text leaves the store as it stands, so a second load in the same test starts from
        // what the first one saved. Entries are not wiped here either; tests that loop over cases
        // clear the store themselves.
        if (!settings.empty()) {
            // The temporary stream closes at the end of the statement, so the file is complete
            // when the store reads it again.
            std::ofstream(dir.Path() / "settings.json") << settings;
            SettingsStore::SetCurrentDirectory(dir.Path());  // read it again
        }
        auto data = TestSupport::ShippedGameData();
        ASSERT_TRUE(data);
        if (levels > 0) {
            // The list is rebuilt in a copy, so the game data handed out by ShippedGameData keeps
            // its own levels.
            data = std::make_shared<GameData>(*data);
            const auto shipped = data->levelDatas;
            data->levelDatas.clear();
            // The records repeat in order. With 12 shipped levels and 30 wanted, index 12 takes
            // record 0 again, so level 13 plays like level 1, and the last index, 29, takes record
            // 5.
            for (std::size_t i = 0; i < levels; ++i)
                data->levelDatas.push_back(shipped[i % shipped.size()]);
        }
        // The seed is fixed, so chance falls the same way on each run.
        session.Load(data, std::nullopt, Engine::RandomGenerator::kDefaultSeed,
                     [this, showTitle](Scenes::MatchScene& built) {
                         // Runs while the scene is being built and replaces the panel pointers of
                         // an earlier load, which belonged to the old scene.
                         screens = Scenes::BuildTitleScreens(built, showTitle);
                     });
        app.RunFrames(40);  // the level built behind, the fades done
        // Units in the register show that the level was built behind the title. A failure here
        // leaves only this helper, so callers wrap the call.
        ASSERT_FALSE(Controller().playerDict.empty());
    }
    TitlePanel& Title() { return *screens.title; }
    LevelSelectPanel& Levels() { return *screens.levels; }
    std::int32_t Playing() { return scene.level.gameManager->PlayerProfile->GameLevel; }
    // One frame with the key down and one with it up. Without the second, pressing the same key
    // twice in a row would look like one long press.
    void Key(KeyCode k) {
        Platform().PressKey(k);
        app.RunFrames(1);
        Platform().ReleaseKey(k);
        app.RunFrames(1);
    }
    void Tap(const Engine::Component& control) {
        Engine::TapScreenPoint(Platform(), Engine::ScreenCenterOf(control));
        // Two frames carry the press and the release through; only then does the wait for the fade
        // begin.
        app.RunFrames(2);
        app.RunFrames(30);  // whatever it opened has faded in
    }
    // A slot is a place on the page shown, counted from 0, not a level number. Slot 5 is level 6
    // on the first page and level 26 on the second page of twenty.
    LevelTile& TileOf(int slot) { return *Levels().tiles[static_cast<std::size_t>(slot)]; }
    bool PreBattle() {
        // The screens are out of the way if there is no title, if it is switched off, or if
        // neither the title nor the grid is visible. The null test comes first because the others
        // go through that pointer.
        const bool screensAway = !screens.title || !screens.title->IsActiveAndEnabled() ||
                                 (!Title().IsVisible() && !Levels().IsVisible());
        // The fight button has to be clickable as well as its panel visible, since the player's
        // next step is to press it.
        return screensAway && scene.level.screen.bottomPanel->IsVisible() &&
               scene.level.topPanel->IsVisible() && scene.level.screen.fightButton->IsClickable();
    }

    Scenes::TitleScreens screens;
};

TEST_F(TitleScreen, OpensOnTheSavedLevelAndTheKeysWalkToTheGridAndBack) {
    ASSERT_NO_FATAL_FAILURE(LoadWithTitle(R"({"g_l": 3, "g_l_max": 4})"));
    ASSERT_TRUE(Title().IsOpen());
    EXPECT_EQ(Title().playLabel->text, "PLAY LEVEL 3");
    EXPECT_EQ(Title().Focused(), TitlePanel::Play);
    EXPECT_FALSE(scene.level.screen.bottomPanel->IsVisible()) << "no fight button under it";
    EXPECT_FALSE(scene.level.topPanel->IsVisible());
    Key(KeyCode::Space);  // PLAY's here, never FIGHT's
    app.RunFrames(30);
    EXPECT_TRUE(PreBattle());
    EXPECT_EQ(Game().gameState, GameState::PreBattle);
    EXPECT_FALSE(Title().GetSceneObject().ActiveSelf()) << "off for the match";
    // With empty text the store is kept, so the title comes back on level 3 without writing the
    // settings again.
    ASSERT_NO_FATAL_FAILURE(LoadWithTitle(""));

    // Esc on the title goes to QUIT (it does not pause: there is no match to pause), and the
    // window losing focus does not bring the pause menu over it.
    Key(KeyCode::Escape);
    // Esc only moves the focus to QUIT. It takes another press to leave, so a stray Esc does not
    // end the game.
    EXPECT_EQ(Title().Focused(), TitlePanel::Quit);
    Platform().Pause(true);
    app.RunFrames(1);
    Platform().Pause(false);
    app.RunFrames(1);
    EXPECT_FALSE(scene.level.screen.pausePanel->IsOpen());
    EXPECT_TRUE(Title().IsOpen());

    // The entries wrap round: from QUIT the first press reaches PLAY and the second LEVELS.
    Key(KeyCode::Down);  // round to PLAY
    Key(KeyCode::Down);
    ASSERT_EQ(Title().Focused(), TitlePanel::Levels);
    Key(KeyCode::Return);
    app.RunFrames(30);
    ASSERT_TRUE(Levels().IsOpen());
    EXPECT_FALSE(Title().IsVisible());
    // The focus counts from 0, so level 3 is 2.
    EXPECT_EQ(Levels().Focused(), 2) << "the grid opens on the level being played";
    EXPECT_EQ(Levels().caption->text, "4 of 12 reached");

    Key(KeyCode::Escape);  // back to the title
    app.RunFrames(30);
    EXPECT_TRUE(Title().IsOpen());
    EXPECT_FALSE(Levels().IsVisible());
    // Leaving the grid with Esc picks nothing, so the level stays what it was.
    EXPECT_EQ(Playing(), 3);

    // One press is enough because the title opens again with PLAY focused and LEVELS is next below
    // it.
    Key(KeyCode::Down);
    Key(KeyCode::Return);  // LEVELS again
    app.RunFrames(30);
    Key(KeyCode::Left);  // level 2
    Key(KeyCode::Return);
    // Checked before any fade has run: the level changes with the press itself, and the 30 frames
    // after it are only for the screens to go.
    EXPECT_EQ(Playing(), 2);
    app.RunFrames(30);
    EXPECT_TRUE(PreBattle());
    Key(KeyCode::Space);  // now it is FIGHT's
    EXPECT_EQ(Game().gameState, GameState::InBattle);
}

TEST_F(TitleScreen, ClicksPickAReachedLevelAndItIsBuiltLockedOnesTakeNothing) {
    ASSERT_NO_FATAL_FAILURE(LoadWithTitle(R"({"g_l": 1, "g_l_max": 3})"));
    // Notes each level the match reports as loaded. It is declared before the connection, so it
    // outlives it.
    struct Built {
        std::vector<std::int32_t> levels;
        void On(std::int32_t level, const LevelData&) { levels.push_back(level); }
    } built;
    // Connected after the load, so the level built behind the title is not in the list and the one
    // entry expected later is the picked level.
    auto loaded = MatchHooks::LevelLoaded().Connect<&Built::On>(built);

    Tap(*Title().buttons[TitlePanel::Levels]);
    ASSERT_TRUE(Levels().IsOpen());
    // Level 3 is the highest reached, so slot 5 is out of reach: the grid must stay open and the
    // level unchanged.
    Tap(*TileOf(5).button);  // level 6: locked
    EXPECT_TRUE(Levels().IsOpen());
    EXPECT_EQ(Playing(), 1);
    Tap(*Levels().backButton);
    ASSERT_TRUE(Title().IsOpen());

    Tap(*Title().buttons[TitlePanel::Levels]);
    Tap(*TileOf(1).button);  // level 2
    EXPECT_EQ(Playing(), 2);
    EXPECT_TRUE(PreBattle());
    // Exactly one entry: neither the tap on the locked tile nor the way back to the title built
    // anything.
    EXPECT_EQ(built.levels, std::vector<std::int32_t>{2}) << "the picked level is built behind";
    Tap(*scene.level.screen.fightButton);
    EXPECT_EQ(Game().gameState, GameState::InBattle);
}

TEST_F(TitleScreen, PlayLeavesForTheSavedLevelAndQuitQuits) {
    ASSERT_NO_FATAL_FAILURE(LoadWithTitle(R"({"g_l": 5})"));
    // The settings name no highest level, so the 5 can only come from the saved level.
    EXPECT_EQ(SettingsStore::Current().GetInt(PlayerPrefParam::GAME_LEVEL_MAX), 5)
        << "an old save's level counts as reached";
    // Pressed twice, so both captions are seen and the sound ends as it began.
    Tap(*Title().buttons[TitlePanel::Sound]);
    EXPECT_EQ(Title().soundLabel->text, "SOUND: OFF");
    Tap(*Title().buttons[TitlePanel::Sound]);
    EXPECT_EQ(Title().soundLabel->text, "SOUND: ON");
    Tap(*Title().buttons[TitlePanel::Play]);
    EXPECT_TRUE(PreBattle());
    EXPECT_EQ(Playing(), 5);
    // Aims at the place where QUIT was drawn. The title is switched off by now, so the tap must
    // not reach the button.
    Tap(*Title().buttons[TitlePanel::Quit]);  // off: the match has its place now
    EXPECT_FALSE(app.HasQuit());
    // Brings the title back on the same store, so the same tap can be shown to quit when the
    // button is really there.
    ASSERT_NO_FATAL_FAILURE(LoadWithTitle(""));
    Tap(*Title().buttons[TitlePanel::Quit]);
    EXPECT_TRUE(app.HasQuit());
}

// Pages of 20 for a campaign of 30 levels: the first shows 1-20, the locked ones past the
// highest reached; the arrows go past what cannot be picked; the page buttons show only where a
// page is.
TEST_F(TitleScreen, TheGridShowsEachLevelsLastResultPageByPage) {
    // Level 22 with 20 to a page falls on page 1 in slot 1, since 21 / 20 is 1 with 1 left over.
    // Stored result 1 means won and 2 means lost.
    ASSERT_NO_FATAL_FAILURE(LoadWithTitle(
        R"({"g_l": 22, "g_l_max": 25, "g_l_result_1": 1, "g_l_result_2": 2, "g_l_result_21": 1})",
        true, 30));
    Title().OpenLevels();
    app.RunFrames(30);
    EXPECT_EQ(Levels().Page(), 1) << "the page of the level being played";
    EXPECT_EQ(Levels().Focused(), 1);
    EXPECT_EQ(TileOf(0).number->text, "21");
    EXPECT_TRUE(TileOf(0).mark->Enabled());
    EXPECT_EQ(TileOf(0).mark->sprite.name, "mark_won");
    EXPECT_FALSE(TileOf(1).mark->Enabled()) << "level 22 not finished yet";
    // Slot 4 is level 25, the highest reached and so the last that can be picked; slot 5 is the
    // first locked one and shows a padlock in place of its number.
    EXPECT_TRUE(TileOf(4).button->interactable);   // 25
    EXPECT_FALSE(TileOf(5).button->interactable);  // 26
    EXPECT_TRUE(TileOf(5).padlock->Enabled());
    EXPECT_FALSE(TileOf(5).number->Enabled());
    EXPECT_TRUE(Levels().previousButton->GetSceneObject().ActiveSelf());
    // Thirty levels fill two pages, so on the second there is nothing further to go to.
    EXPECT_FALSE(Levels().nextButton->GetSceneObject().ActiveSelf());

    Key(KeyCode::Down);  // 26 is locked: on past the locked ones to the buttons below
    // The focus numbers go on past the tiles: 0 to 19 are the tiles of a page, and 20 is the
    // button back to the previous one.
    EXPECT_EQ(Levels().Focused(), LevelSelectPanel::kPerPage) << "the previous page button";
    Key(KeyCode::Return);
    EXPECT_EQ(Levels().Page(), 0);
    EXPECT_EQ(Levels().Focused(), LevelSelectPanel::kPerPage - 1) << "level 20, beside 21";
    EXPECT_EQ(TileOf(0).mark->sprite.name, "mark_won");
    EXPECT_EQ(TileOf(1).mark->sprite.name, "mark_lost");
    EXPECT_FALSE(TileOf(2).mark->Enabled());
    EXPECT_FALSE(Levels().previousButton->GetSceneObject().ActiveSelf());
    EXPECT_TRUE(Levels().nextButton->GetSceneObject().ActiveSelf());
    // The first page ends at level 20, below the 25 reached, so no tile on it may be locked.
    for (int slot = 0; slot < LevelSelectPanel::kPerPage; ++slot)
        EXPECT_TRUE(TileOf(slot).button->interactable) << slot;

    // On this page slot 9 is level 10; had the grid still been on the second page, it would have
    // been level 30.
    Tap(*TileOf(9).button);
    EXPECT_EQ(Playing(), 10);
}

// The shipped 12 levels are 12 places, each with its best stars; a level number past the last
// (the campaign played again) opens the grid on the level it plays.
TEST_F(TitleScreen, TheGridShowsTheShippedLevelsWithTheirStars) {
    // Level 15 is past the 12 records and comes round to level 3, as (15 - 1) % 12 is 2. The 9
    // stored for level 4 is more than three stars and counts as none.
    ASSERT_NO_FATAL_FAILURE(LoadWithTitle(
        R"({"g_l": 15, "g_l_max": 15, "g_l_stars_1": 3, "g_l_stars_3": 2, "g_l_stars_4": 9})"));
    Title().OpenLevels();
    // A single frame, so that the stars are caught while still rising; the next comparison would
    // fail once they had landed.
    app.RunFrames(1);
    // The position is taken from the star's own anchor, so stars of different tiles can be
    // compared. Level 2 has none won, and its still stars serve as the measure.
    const auto y = [this](int slot, int star) {
        return TileOf(slot).stars[static_cast<std::size_t>(star)]->GetRect()->AnchoredPosition().y;
    };
    EXPECT_LT(y(0, 0), y(1, 0)) << "a star won rises in below its place; one not won stands still";
    app.RunFrames(60);
    EXPECT_FLOAT_EQ(y(0, 0), y(1, 0));
    // The second star of level 3 is the last one it has won, so it too must have reached its place
    // by now.
    EXPECT_FLOAT_EQ(y(2, 1), y(1, 1));
    EXPECT_EQ(Levels().Page(), 0);
    EXPECT_EQ(Levels().Focused(), 2) << "level 15 plays level 3's record";
    EXPECT_FALSE(Levels().nextButton->GetSceneObject().ActiveSelf());
    EXPECT_EQ(Levels().caption->text, "12 of 12 reached");
    // The sum is 3 for level 1 and 2 for level 3, out of 12 times 3.
    EXPECT_EQ(Levels().starsCaption->text, "5 / 36") << "an entry that is no star count is none";
    // A page has room for more tiles than there are levels, so the places after the twelfth are
    // switched off.
    for (int slot = 0; slot < LevelSelectPanel::kPerPage; ++slot)
        EXPECT_EQ(TileOf(slot).GetSceneObject().ActiveSelf(), slot < 12) << slot;
    struct Case {
        int slot;
        int lit;
    };
    for (const Case c : {Case{0, 3}, Case{1, 0}, Case{2, 2}, Case{3, 0}}) {
        SCOPED_TRACE("level " + std::to_string(c.slot + 1));
        ASSERT_EQ(TileOf(c.slot).stars.size(), 3u);
        for (int i = 0; i < 3; ++i) {
            // A star that was not won is still drawn, only with the unlit picture, so each tile
            // shows three places.
            EXPECT_TRUE(TileOf(c.slot).stars[static_cast<std::size_t>(i)]->Enabled());
            EXPECT_EQ(TileOf(c.slot).stars[static_cast<std::size_t>(i)]->sprite.name,
                      i < c.lit ? "star_lit" : "star_unlit")
                << i;
        }
    }
}

// The keeper writes down each finished match of the window game; a level scene without it (the
// simulations') leaves the player's record alone.
TEST_F(TitleScreen, AFinishedMatchIsWrittenDownOnlyWhereTheTitleScreensAre) {
    for (const bool windowGame : {true, false}) {
        SCOPED_TRACE(windowGame ? "window game" : "simulation");
        // The second pass expects no record at all, so whatever the first one wrote has to go.
        SettingsStore::Current().DeleteAll();
        if (windowGame) {
            ASSERT_NO_FATAL_FAILURE(LoadWithTitle(R"({"g_l": 4})", false));
            EXPECT_TRUE(PreBattle()) << "with --level the title is skipped";
        } else {
            // Lets go of the panels of the first pass, whose scene the next load replaces.
            screens = {};
            LoadMatch();
            // No settings are written for this pass, so the level is put straight into the
            // profile. Both passes then win the same level 4.
            scene.level.gameManager->PlayerProfile->GameLevel = 4;
        }
        Key(KeyCode::Space);
        ASSERT_EQ(Game().gameState, GameState::InBattle);
        for (auto& unit : Controller().enemys)
            if (unit) unit->OnDie();
        app.RunFrames(2);
        if (windowGame) {
            EXPECT_EQ(LevelProgress::LastResult(4), LevelProgress::Result::Won);
            // Winning level 4 opens level 5, so the highest level reached goes up together with
            // the result.
            EXPECT_EQ(LevelProgress::HighestReached(1), 5);
        } else {
            EXPECT_EQ(LevelProgress::LastResult(4), LevelProgress::Result::None);
            // Not even the entry for the highest level may appear, though the same match was won.
            EXPECT_FALSE(SettingsStore::Current().HasKey(PlayerPrefParam::GAME_LEVEL_MAX));
        }
    }
}

}  // namespace

namespace {

// Uses the same loading and key helpers on a scene with its visual parts, and adds the steps these
// tests share: walking the focus to an entry, reading a team mark and winning a level.
class TitleSettings : public TitleScreen {
protected:
    // With the looks: the team marks are part of them.
    TitleSettings() : TitleScreen(Scenes::Presentation::Built) {}
    // Text size, team marks and sound belong to the whole process, not to the scene. Left changed,
    // they would carry over into the tests that run after this one.
    ~TitleSettings() override {
        Engine::Text::SetSizeScale(1.0f);
        TeamColour::SetShapesShown(false);
        Engine::Audio::Reset();
    }
    SettingsPanel& Settings() { return *scene.level.screen.settingsPanel; }
    PausePanel& Pause() { return *scene.level.screen.pausePanel; }
    // Down until `entry` of `menu` has the focus.
    void FocusBy(MenuPanel& menu, int entry) {
        // Ten presses at most, so an entry that cannot be reached fails the check below instead of
        // looping for ever.
        for (int i = 0; i < 10 && menu.Focused() != entry; ++i) Key(KeyCode::Down);
        ASSERT_EQ(menu.Focused(), entry);
    }
    // False both when the unit's bar has no such child and when the child is switched off, so a
    // false result does not tell the two apart.
    bool ShapeShown(const Army& unit, const char* shape) {
        const Engine::SceneObject* o =
            unit.GetSceneObject().FindChild("hpBar/" + std::string(shape));
        return o && o->ActiveSelf();
    }
    // From the title: PLAY, FIGHT, the opening, then every enemy falls.
    void WinTheLevel() {
        // Counts on the title being open with PLAY focused, as it is right after a load.
        Key(KeyCode::Return);  // PLAY
        app.RunFrames(30);
        Key(KeyCode::Space);  // FIGHT
        // The opening has to run to its end first; the enemies are killed only once the player has
        // the turn.
        ASSERT_TRUE(RunUntil([&] { return Game().turn == Turn::Player; }, 10.0));
        for (const auto& unit : Controller().enemys)
            if (unit) unit->OnDie();
        // Time for the result to fade in, as the callers go on to tap its buttons or open the
        // pause menu over it.
        app.RunFrames(30);
        ASSERT_TRUE(scene.level.screen.gameOverPanel->IsVisible());
        ASSERT_TRUE(scene.level.screen.gameOverPanel->IsWin);
    }
};

}  // namespace

TEST_F(TitleSettings, TheSettingsOpenFromTheTitleStepByKeysTakeEffectAndAreKept) {
    ASSERT_NO_FATAL_FAILURE(LoadWithTitle(R"({"g_l": 2, "g_l_lesson": 1})"));
    ASSERT_NO_FATAL_FAILURE(FocusBy(Title(), TitlePanel::Settings));
    Key(KeyCode::Return);
    app.RunFrames(30);
    ASSERT_TRUE(Settings().IsOpen());
    EXPECT_FALSE(Title().IsVisible());
    EXPECT_EQ(Settings().captions[SettingsPanel::Volume]->text, "EFFECTS VOLUME: 100%");
    EXPECT_EQ(Settings().captions[SettingsPanel::TextSize]->text, "TEXT SIZE: 100%");

    Key(KeyCode::Return);  // 100 % comes round to silent
    EXPECT_EQ(Engine::Audio::Volume(), 0.0f);
    Key(KeyCode::Down);
    Key(KeyCode::Return);
    EXPECT_EQ(Engine::Text::SizeScale(), 1.25f);
    Key(KeyCode::Down);
    Key(KeyCode::Return);
    EXPECT_TRUE(TeamColour::ShapesShown());
    Key(KeyCode::Down);
    Key(KeyCode::Return);
    EXPECT_TRUE(app.GetPlatform().IsFullscreen());
    // The rows are read again after all four changes, so a later press that disturbed an earlier
    // row would show.
    EXPECT_EQ(Settings().captions[SettingsPanel::Volume]->text, "EFFECTS VOLUME: 0%");
    EXPECT_EQ(Settings().captions[SettingsPanel::TextSize]->text, "TEXT SIZE: 125%");
    EXPECT_EQ(Settings().captions[SettingsPanel::TeamMarks]->text, "TEAM MARKS: SHAPES");
    EXPECT_EQ(Settings().captions[SettingsPanel::Fullscreen]->text, "FULLSCREEN: ON");
    // The fallback of -1 is none of the expected values. The silent volume is stored as 0, and a
    // missing entry must not pass for it.
    for (const auto& [key, value] : {std::pair{"effects_volume", 0}, std::pair{"text_size", 125},
                                     std::pair{"team_marks", 1}, std::pair{"fullscreen", 1}})
        EXPECT_EQ(SettingsStore::Current().GetInt(key, -1), value) << key;

    Key(KeyCode::Escape);
    app.RunFrames(30);
    EXPECT_FALSE(Settings().IsOpen());
    EXPECT_TRUE(Title().IsOpen());

    // Each side shows its own shape on its units' bars, and the counters theirs.
    Key(KeyCode::Return);  // PLAY
    // The units are looked at inside the match, after PLAY, with the marks chosen beforehand in
    // the settings.
    app.RunFrames(5);
    ASSERT_FALSE(Controller().players.empty());
    ASSERT_FALSE(Controller().enemys.empty());
    EXPECT_TRUE(ShapeShown(*Controller().players.front(), "PlayerShape"));
    EXPECT_FALSE(ShapeShown(*Controller().players.front(), "EnemyShape"));
    EXPECT_TRUE(ShapeShown(*Controller().enemys.front(), "EnemyShape"));
    EXPECT_FALSE(ShapeShown(*Controller().enemys.front(), "PlayerShape"));
    // The mark on the body is a child of the mesh, so turning the unit would turn it too; the next
    // checks make sure it still faces the player.
    const Engine::SceneObject& body =
        *Controller().players.front()->GetSceneObject().FindChild("mesh");
    const Engine::SceneObject& disc = *body.FindChild("PlayerShape");
    EXPECT_LT(disc.transform.Position().z, body.transform.Position().z - 0.4f)
        << "in front of the body, whichever way the unit faces";
    // A quaternion and its negative are the same turn, so the absolute value is taken: w of 1 or
    // -1 both mean no rotation.
    EXPECT_NEAR(std::abs(disc.transform.Rotation().w), 1.0f, 1e-4f) << "square to the camera";
    EXPECT_TRUE(scene.level.topPanel->armyShape->ActiveSelf());
    EXPECT_TRUE(scene.level.topPanel->enemyShape->ActiveSelf());
}

// Old saves, and entries that are none of the choices, read as the game's own look.
TEST_F(TitleSettings, StoredSettingsLoadAndAnythingElseReadsAsTheDefaults) {
    // The last four fields are what the settings must read as, whatever the text holds.
    struct Case {
        const char* settings;
        std::int32_t volume, textSize;
        bool marks, fullscreen;
    };
    // In the third row 30 is not one of the volume steps, "big" is no number, and 2 and -1 are
    // neither on nor off. Each falls back by itself to its default.
    const Case cases[] = {
        {R"({"g_l": 4})", 100, 100, false, false},
        {R"({"effects_volume": 25, "text_size": 150, "team_marks": 1, "fullscreen": 1})", 25, 150,
         true, true},
        {R"({"effects_volume": 30, "text_size": "big", "team_marks": 2, "fullscreen": -1})", 100,
         100, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        SettingsStore::Current().DeleteAll();
        std::ofstream(dir.Path() / "settings.json", std::ios::trunc) << c.settings;
        SettingsStore::SetCurrentDirectory(dir.Path());
        // No scene is loaded here. The call reads the store and hands the values to the engine, so
        // the checks below cover both the reading and the effect.
        PlayerSettings::ApplyStored();
        EXPECT_EQ(PlayerSettings::Volume(), c.volume);
        EXPECT_EQ(PlayerSettings::TextSize(), c.textSize);
        EXPECT_EQ(PlayerSettings::TeamMarks(), c.marks);
        EXPECT_EQ(PlayerSettings::StoredFullscreen(), c.fullscreen);
        // Percent become a factor, 25 to 0.25 and 150 to 1.5. These values are exact in a float,
        // so a plain comparison will do.
        EXPECT_EQ(Engine::Audio::Volume(), static_cast<float>(c.volume) / 100.0f);
        EXPECT_EQ(Engine::Text::SizeScale(), static_cast<float>(c.textSize) / 100.0f);
        EXPECT_EQ(TeamColour::ShapesShown(), c.marks);
    }
}

TEST_F(TitleSettings, ThePauseMenuOpensTheSettingsOverTheFrozenMatchAndLeadsBackToTheTitle) {
    ASSERT_NO_FATAL_FAILURE(LoadWithTitle(R"({"g_l": 3, "g_l_max": 3, "g_l_lesson": 1})"));
    Key(KeyCode::Return);  // PLAY
    app.RunFrames(30);
    Key(KeyCode::Escape);
    ASSERT_TRUE(Pause().IsOpen());
    ASSERT_NO_FATAL_FAILURE(FocusBy(Pause(), PausePanel::Settings));
    Key(KeyCode::Return);
    ASSERT_TRUE(Settings().IsOpen());
    Key(KeyCode::Down);  // the settings have the keys, not the menu under them
    EXPECT_EQ(Settings().Focused(), SettingsPanel::TextSize);
    EXPECT_EQ(Pause().Focused(), PausePanel::Settings);
    // Opening the settings must not let the match run on; time is still held by the pause menu
    // underneath.
    EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);
    // One Esc closes one layer. If it reached both, the pause menu would close too and the match
    // would resume.
    Key(KeyCode::Escape);
    EXPECT_FALSE(Settings().IsOpen());
    EXPECT_TRUE(Pause().IsOpen()) << "back to the menu that opened them";

    ASSERT_NO_FATAL_FAILURE(FocusBy(Pause(), PausePanel::Title));
    Game().SetTwoPlayers(true);  // as after 2 PLAYERS
    Key(KeyCode::Return);
    app.RunFrames(30);
    EXPECT_FALSE(Game().twoPlayers) << "the title starts afresh";
    EXPECT_FALSE(Pause().IsOpen());
    // Time has to run again after leaving by this way, or the next match would start frozen.
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
    ASSERT_TRUE(Title().IsOpen());
    EXPECT_EQ(Title().playLabel->text, "PLAY LEVEL 3");
    EXPECT_FALSE(scene.level.screen.bottomPanel->IsVisible());
    Key(KeyCode::Return);  // and into the match again
    app.RunFrames(30);
    EXPECT_TRUE(PreBattle());
}

// A won level left by LEVELS or TITLE (on the result or the pause menu) or by QUIT offers the
// next level, as CONTINUE does; a lost one the same level again.
TEST_F(TitleSettings, LeavingAWonLevelAnyWayOffersTheNextLevel) {
    // The four ways out of a won level other than CONTINUE: two buttons on the result and two
    // entries of the pause menu opened over it.
    enum class Way { ResultLevels, ResultTitle, PauseTitle, PauseQuit };
    for (const Way way : {Way::ResultLevels, Way::ResultTitle, Way::PauseTitle, Way::PauseQuit}) {
        SCOPED_TRACE(static_cast<int>(way));
        // The pass before has moved the saved level on to 2, and the win has left its own records,
        // so each way starts from a clean store.
        SettingsStore::Current().DeleteAll();
        ASSERT_NO_FATAL_FAILURE(LoadWithTitle(R"({"g_l": 1, "g_l_lesson": 1})"));
        ASSERT_NO_FATAL_FAILURE(WinTheLevel());
        switch (way) {
            case Way::ResultLevels:
                Tap(*scene.level.screen.resultLevelsButton);
                ASSERT_TRUE(Levels().IsOpen());
                EXPECT_EQ(Levels().Focused(), 1) << "the grid opens on level 2";
                // Goes back to the title, so that this way too ends where the shared checks below
                // expect it.
                Key(KeyCode::Escape);
                app.RunFrames(30);
                break;
            case Way::ResultTitle:
                Tap(*scene.level.screen.resultTitleButton);
                break;
            case Way::PauseTitle:
            case Way::PauseQuit:
                // The result is still on the screen here, and Esc must open the pause menu over
                // it.
                Key(KeyCode::Escape);
                ASSERT_TRUE(Pause().IsOpen());
                FocusBy(Pause(), way == Way::PauseQuit ? PausePanel::Quit : PausePanel::Title);
                Key(KeyCode::Return);
                app.RunFrames(30);
                break;
        }
        // CONTINUE was not pressed on any of these ways, yet the store must already name level 2.
        EXPECT_EQ(SettingsStore::Current().GetInt(PlayerPrefParam::GAME_LEVEL), 2);
        // After QUIT there is no title to look at. This way is last in the list, so no other load
        // follows on an app that has quit.
        if (way == Way::PauseQuit) {
            EXPECT_TRUE(app.HasQuit());
            continue;
        }
        ASSERT_TRUE(Title().IsOpen());
        EXPECT_EQ(Title().playLabel->text, "PLAY LEVEL 2");
        EXPECT_FALSE(scene.level.screen.gameOverPanel->IsVisible());
        Key(KeyCode::Return);
        app.RunFrames(30);
        EXPECT_TRUE(PreBattle());
        // Playing from the title must start the level its caption promised, not the one just won.
        EXPECT_EQ(Playing(), 2);
    }
}

// The language row: each press the next shipped language, every screen's captions in it at once
// (the title behind, the pause menu, the level caption), kept for the next start.
TEST_F(TitleSettings, TheLanguageRowSwitchesEveryScreenAtOnceAndIsKept) {
    // A named object and not a temporary, so it lasts until the test ends and the captions are
    // read while it is still there.
    const TestSupport::ShippedLanguages languages;
    ASSERT_NO_FATAL_FAILURE(LoadWithTitle(R"({"g_l": 2, "g_l_lesson": 1})"));
    ASSERT_NO_FATAL_FAILURE(FocusBy(Title(), TitlePanel::Settings));
    Key(KeyCode::Return);
    app.RunFrames(30);
    ASSERT_NO_FATAL_FAILURE(FocusBy(Settings(), SettingsPanel::Language));
    EXPECT_EQ(Settings().captions[SettingsPanel::Language]->text, "LANGUAGE: ENGLISH");
    Key(KeyCode::Return);  // English -> Deutsch
    Key(KeyCode::Return);  // -> Español
    EXPECT_EQ(Engine::CurrentLanguage(), "es");
    // The row is written in the language it has just chosen, its label as well as the language's
    // own name.
    EXPECT_EQ(Settings().captions[SettingsPanel::Language]->text, "IDIOMA: ESPAÑOL");
    EXPECT_EQ(Settings().captions[SettingsPanel::BackButton]->text, "ATRÁS");
    EXPECT_EQ(SettingsStore::Current().GetString(PlayerPrefParam::GAME_LANGUAGE), "es");
    // The pause menu has not been opened in this test, so this also shows that a hidden panel
    // changes its language.
    const Engine::Text* paused =
        Pause().GetSceneObject().FindChild("Title/Text")->GetComponent<Engine::Text>();
    ASSERT_TRUE(paused);
    EXPECT_EQ(paused->text, "PAUSA") << "a caption built in English, in the new language";

    Key(KeyCode::Escape);
    app.RunFrames(30);
    ASSERT_TRUE(Title().IsOpen());
    // The number is put into the translated wording, so the caption is made anew and not merely
    // swapped for a fixed text.
    EXPECT_EQ(Title().playLabel->text, "JUGAR NIVEL 2");
    ASSERT_TRUE(scene.feedback.levelCaption);
    EXPECT_EQ(scene.feedback.levelCaption->labels.front()->text, "NIVEL 2");
}
