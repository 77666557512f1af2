// The pause menu and the keyboard on the screen, played headless through the platform's keys
// and pointer: game time stands still under the menu and the match takes no touches; a restart
// from any moment of a match rebuilds the same level with nothing of the old one left going;
// the match's sounds are played where they happen, and the sound choice is kept.

#include <gtest/gtest.h>

#include <functional>

#include "combat/army.h"
#include "combat/bar.h"
#include "combat/bullet.h"
#include "combat/fake_shepre.h"
#include "combat/vines.h"
#include "engine/audio/audio.h"
#include "engine/canvas/button.h"
#include "engine/canvas/text.h"
#include "engine/platform/ui_press.h"
#include "engine/scene/lifecycle.h"
#include "input/input_controller.h"
#include "input/trajectory.h"
#include "match/game_manager.h"
#include "match/sound_preference.h"
#include "presentation/game_sounds.h"
#include "presentation/sound_cues.h"
#include "support/match_fixture.h"
#include "ui/bottom_panel.h"
#include "ui/game_over_panel.h"
#include "ui/pause_panel.h"

namespace {

using Engine::KeyCode;

class PauseMenu : public TestSupport::MatchFixture {
protected:
    PauseMenu() : MatchFixture(Scenes::Presentation::Built) {
        Engine::Audio::Reset();
        Scenes::RegisterGameSounds();
    }
    ~PauseMenu() override { Engine::Audio::Reset(); }

    Scenes::ScreenPanels& Screen() { return scene.level.screen; }
    PausePanel& Menu() { return *Screen().pausePanel; }
    void Key(KeyCode k) {
        Platform().PressKey(k);
        app.RunFrames(1);
        Platform().ReleaseKey(k);
        app.RunFrames(1);
    }
    std::size_t Bullets() { return Engine::FindActive<Bullet>().size(); }
    std::size_t Decoys() { return Engine::FindActive<FakeShepre>().size(); }
    std::vector<std::string> Played() { return Engine::Audio::Silent()->played; }
    bool Heard(const std::string& name) {
        const auto p = Played();
        return std::find(p.begin(), p.end(), name) != p.end();
    }
    // Space on the fight button, then the opening until the player's turn.
    void StartBattle() {
        Key(KeyCode::Space);
        ASSERT_EQ(Game().gameState, GameState::InBattle) << "Space presses the fight button";
        ASSERT_TRUE(RunUntil([&] { return Game().turn == Turn::Player; }, 6.0));
    }
    // The player's throw, up and to the right; runs until it is in the air.
    void Throw() {
        Drag({0.0f, 0.0f}, {-2.0f, -2.0f});
        ASSERT_TRUE(RunUntil([&] { return Bullets() > 0; }, 2.0)) << "the throw never left";
    }
};

TEST_F(PauseMenu, EscFreezesTheMatchAndKeepsItsTouchesAndEscResumes) {
    LoadMatch();
    StartBattle();
    Throw();
    Bullet* flying = Engine::FindActive<Bullet>().front();

    Key(KeyCode::Escape);
    ASSERT_TRUE(Menu().IsOpen());
    const glm::vec3 before = flying->GetTransform().Position();
    const double gameTime = Engine::Time::GameTime();
    EXPECT_TRUE(Menu().IsVisible());
    EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);
    app.RunFrames(120);
    EXPECT_EQ(Engine::Time::GameTime(), gameTime) << "game time stands still";
    EXPECT_EQ(flying->GetTransform().Position(), before) << "the projectile hangs in the air";

    // A drag under the menu reaches no aiming: no preview, no shooter.
    Drag({0.0f, 0.0f}, {-2.0f, -2.0f});
    EXPECT_FALSE(scene.input->army);
    EXPECT_FALSE(Engine::TouchInput::IsSubscribed(*scene.input));

    Key(KeyCode::Escape);
    EXPECT_FALSE(Menu().IsOpen());
    EXPECT_FALSE(Menu().IsVisible());
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
    app.RunFrames(5);
    EXPECT_GT(Engine::Time::GameTime(), gameTime);
    EXPECT_TRUE(Engine::TouchInput::IsSubscribed(*scene.input));
}

TEST_F(PauseMenu, LosingFocusOpensItAndItsEntriesGoByArrowsAndEnter) {
    LoadMatch();
    Platform().Pause(true);
    app.RunFrames(1);
    ASSERT_TRUE(Menu().IsOpen()) << "focus loss pauses the game";
    Platform().Pause(false);
    app.RunFrames(1);
    EXPECT_TRUE(Menu().IsOpen()) << "coming back shows the menu until the player resumes";

    EXPECT_EQ(Menu().Focused(), PausePanel::Resume);
    Key(KeyCode::Up);  // wraps round to the last entry
    EXPECT_EQ(Menu().Focused(), PausePanel::Quit);
    Key(KeyCode::Up);
    EXPECT_EQ(Menu().Focused(), PausePanel::Sound);

    Key(KeyCode::Return);
    EXPECT_TRUE(Engine::Audio::Muted());
    EXPECT_EQ(Engine::SettingsStore::Current().GetInt(SoundPreference::kMutedKey), 1);
    EXPECT_TRUE(Menu().IsOpen());
    Key(KeyCode::M);  // the same switch from the keyboard
    EXPECT_FALSE(Engine::Audio::Muted());
    EXPECT_EQ(Engine::SettingsStore::Current().GetInt(SoundPreference::kMutedKey), 0);

    Key(KeyCode::Down);
    Key(KeyCode::Down);  // past Quit, round to the first entry
    EXPECT_EQ(Menu().Focused(), PausePanel::Resume);
    Key(KeyCode::Space);
    EXPECT_FALSE(Menu().IsOpen());
    EXPECT_TRUE(Screen().bottomPanel->IsVisible()) << "Space went to the menu, not the fight";
}

TEST_F(PauseMenu, ItsEntriesClickAndWhatLiesUnderItDoesNot) {
    LoadMatch();
    Key(KeyCode::Escape);
    app.RunFrames(30);  // its fade in
    const auto tap = [&](const Engine::Component& control) {
        Engine::TapScreenPoint(Platform(), Engine::ScreenCenterOf(control));
        app.RunFrames(2);
    };
    tap(*Screen().fightButton);  // covered by the menu
    EXPECT_EQ(Game().gameState, GameState::PreBattle);
    EXPECT_TRUE(Menu().IsOpen());

    tap(*Menu().buttons[PausePanel::Sound]);
    EXPECT_TRUE(Engine::Audio::Muted());
    EXPECT_EQ(Menu().soundLabel->text, "SOUND: OFF");
    tap(*Menu().buttons[PausePanel::Resume]);
    EXPECT_FALSE(Menu().IsOpen());
    app.RunFrames(30);                       // its fade out
    tap(*Menu().buttons[PausePanel::Quit]);  // hidden now: its place is the match's again
    EXPECT_FALSE(app.HasQuit());
    tap(*Screen().fightButton);
    EXPECT_EQ(Game().gameState, GameState::InBattle);
}

// No sound card could be opened: the game plays silent, and the sound entry never claims the
// sound is on (the switch still works, for the next run).
TEST_F(PauseMenu, WithNoSoundCardTheSoundEntryNeverSaysOn) {
    LoadMatch();
    Engine::Audio::SetDeviceOpener([](std::string& error) -> std::unique_ptr<Engine::AudioBackend> {
        error = "no card here";
        return nullptr;
    });
    ASSERT_TRUE(Engine::Audio::DeviceMissing());
    Key(KeyCode::Escape);
    app.RunFrames(30);
    ASSERT_TRUE(Menu().IsOpen());
    const auto tap = [&] {
        Engine::TapScreenPoint(Platform(),
                               Engine::ScreenCenterOf(*Menu().buttons[PausePanel::Sound]));
        app.RunFrames(2);
    };
    EXPECT_EQ(Menu().soundLabel->text, "NO SOUND");
    tap();
    EXPECT_EQ(Menu().soundLabel->text, "SOUND: OFF");
    tap();
    EXPECT_EQ(Menu().soundLabel->text, "NO SOUND");
}

TEST_F(PauseMenu, SpaceAndEnterPressTheVisibleButtonOnly) {
    LoadMatch();
    StartBattle();        // Space on FIGHT
    Key(KeyCode::Space);  // nothing shown to press: the battle goes on
    EXPECT_EQ(Game().gameState, GameState::InBattle);
    const std::int32_t level = scene.level.gameManager->PlayerProfile->GameLevel;
    for (auto& unit : Controller().enemys)
        if (unit) unit->OnDie();
    ASSERT_TRUE(Screen().gameOverPanel->IsVisible());
    Key(KeyCode::Return);  // CONTINUE after the win
    EXPECT_EQ(scene.level.gameManager->PlayerProfile->GameLevel, level + 1);
    EXPECT_FALSE(Screen().gameOverPanel->IsVisible());
    EXPECT_TRUE(Screen().bottomPanel->IsVisible());
    app.RunFrames(3);      // the next level is built
    Key(KeyCode::Return);  // the result is hidden: this is FIGHT's, not a second continue
    EXPECT_EQ(scene.level.gameManager->PlayerProfile->GameLevel, level + 1);
    EXPECT_EQ(Game().gameState, GameState::InBattle);
}

TEST_F(PauseMenu, QuitEndsTheGameThroughTheQuitPathAndSavesTheLevel) {
    LoadMatch();
    scene.level.gameManager->PlayerProfile->GameLevel = 7;
    Key(KeyCode::Escape);
    Key(KeyCode::Up);
    Key(KeyCode::Return);
    EXPECT_TRUE(app.HasQuit());
    EXPECT_EQ(Engine::SettingsStore::Current().GetInt("g_l"), 7);
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
}

// From every moment of a match, Restart leaves the same level built again, before its battle,
// with nothing of the old match still going; a new battle then plays as usual.
TEST_F(PauseMenu, RestartFromAnyMomentRebuildsTheSameLevelWithNothingLeftGoing) {
    struct Case {
        const char* moment;
        std::function<void()> reach;
    };
    const Case cases[] = {
        {"the opening's cameras",
         [this] {
             Key(KeyCode::Space);
             app.RunFrames(60);
         }},
        {"a throw about to leave the hand",
         [this] {
             StartBattle();
             Drag({0.0f, 0.0f}, {-2.0f, -2.0f});
             ASSERT_TRUE(scene.input->IsShot);
             ASSERT_EQ(Bullets(), 0u);
         }},
        {"a projectile in flight",
         [this] {
             StartBattle();
             Throw();
         }},
        {"the enemy aiming",
         [this] {
             StartBattle();
             Key(KeyCode::A);  // the debug attack: 1.5 s, the attack, 0.8 s, the stone
             app.RunSeconds(1.0);
         }},
        {"a turn change pending after a hit",
         [this] {
             StartBattle();
             Game().IsHit = true;
             Game().SetTurnCrt();
             ASSERT_TRUE(Game().TurnChangePending());
         }},
        {"a decoy hanging where a rope broke",
         [this] {
             StartBattle();
             for (Vines* rope : Engine::FindActive<Vines>()) rope->TakeDamage(1000000);
             app.RunFrames(1);
             ASSERT_GT(Decoys(), 0u);
         }},
        {"the result shown",
         [this] {
             StartBattle();
             for (auto& unit : Controller().enemys)
                 if (unit) unit->OnDie();
             app.RunFrames(30);
             ASSERT_TRUE(Screen().gameOverPanel->IsVisible());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.moment);
        LoadMatch();
        const std::int32_t level = scene.level.gameManager->PlayerProfile->GameLevel;
        const std::int32_t firstUnit =
            Controller().playerDict.begin()->second->GetSceneObject().InstanceId();
        c.reach();
        if (HasFatalFailure()) return;

        Key(KeyCode::Escape);
        Key(KeyCode::Down);
        Key(KeyCode::Return);  // Restart level
        EXPECT_FALSE(Menu().IsOpen());
        // The old units go, new ones come (the register keeps the old names until then).
        ASSERT_TRUE(RunUntil(
            [&] {
                const auto& units = Controller().playerDict;
                return !units.empty() && units.begin()->second &&
                       units.begin()->second->GetSceneObject().InstanceId() != firstUnit;
            },
            1.0));
        EXPECT_EQ(Bullets(), 0u);
        EXPECT_EQ(Decoys(), 0u);
        EXPECT_EQ(Game().gameState, GameState::PreBattle);
        EXPECT_EQ(Game().turn, Turn::None);
        EXPECT_EQ(scene.level.gameManager->PlayerProfile->GameLevel, level);
        EXPECT_TRUE(Screen().bottomPanel->IsVisible());
        EXPECT_FALSE(Screen().gameOverPanel->IsVisible());
        EXPECT_FALSE(scene.input->IsShot);

        // Nothing of the old match wakes later: no throw, no stone, no first turn handed out.
        app.RunSeconds(6.0);
        EXPECT_EQ(Bullets(), 0u);
        EXPECT_EQ(Game().turn, Turn::None);
        EXPECT_EQ(Game().gameState, GameState::PreBattle);

        // And a new battle plays: the fight, the first turn, a throw in the air.
        StartBattle();
        Throw();
    }
}

TEST_F(PauseMenu, TheMatchPlaysItsSoundsAndAMutedOnePlaysNone) {
    LoadMatch();
    StartBattle();
    Engine::Audio::Silent()->played.clear();
    Engine::Audio::Play(GameSound::kHit);  // the clip is there under the cue's name
    EXPECT_EQ(Played(), std::vector<std::string>{GameSound::kHit});

    // A support whose hit points run out: the rope snaps, the plank breaks.
    Engine::Audio::Silent()->played.clear();
    const auto ropes = Engine::FindActive<Vines>();
    const auto planks = Engine::FindActive<Bar>();
    ASSERT_FALSE(ropes.empty());
    ASSERT_FALSE(planks.empty());
    ropes.front()->TakeDamage(1000000);
    EXPECT_EQ(Played(), std::vector<std::string>{GameSound::kRopeSnap});
    planks.front()->TakeDamage(1000000);
    EXPECT_TRUE(Heard(GameSound::kPlankBreak));

    Engine::Audio::Silent()->played.clear();
    for (auto& unit : Controller().enemys)
        if (unit) unit->OnDie();
    EXPECT_TRUE(Heard(GameSound::kFall));
    EXPECT_TRUE(Heard(GameSound::kWin));
    EXPECT_FALSE(Heard(GameSound::kLoss));

    Engine::Audio::Silent()->played.clear();
    Key(KeyCode::M);
    ASSERT_TRUE(Engine::Audio::Muted());
    for (const char* name :
         {GameSound::kThrow, GameSound::kHit, GameSound::kRopeSnap, GameSound::kPlankBreak,
          GameSound::kFall, GameSound::kWin, GameSound::kLoss}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(Engine::Audio::HasClip(name));
        Engine::Audio::Play(name);
    }
    EXPECT_TRUE(Played().empty());
}

TEST_F(PauseMenu, AHitInAMatchPlaysTheHitSound) {
    LoadMatch();
    StartBattle();
    Engine::Audio::Silent()->played.clear();
    // Throws until one lands on the enemy's side (the first usually does).
    for (int shot = 0; shot < 6 && !Heard(GameSound::kHit); ++shot) {
        ASSERT_TRUE(
            RunUntil([&] { return Game().turn == Turn::Player && !scene.input->IsShot; }, 20.0));
        Drag({0.0f, 0.0f}, {-2.0f - 0.3f * shot, -1.5f});
        RunUntil([&] { return Heard(GameSound::kHit) || Game().turn != Turn::Player; }, 8.0);
    }
    EXPECT_TRUE(Heard(GameSound::kThrow)) << "every throw leaves with a whoosh";
    EXPECT_TRUE(Heard(GameSound::kHit));
}

}  // namespace
