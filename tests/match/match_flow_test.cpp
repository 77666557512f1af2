// A match from the fight button to the next level, pressed through the screen as a player
// presses it: the fight button, the end of the match, the result pictures, continue.

#include <gtest/gtest.h>

#include "battle/game_events.h"
#include "combat/animator_paramater.h"
#include "combat/army.h"
#include "combat/bar.h"
#include "combat/vines.h"
#include "core/events/event_manager.h"
#include "engine/anim/animator.h"
#include "engine/canvas/button.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/canvas/ui_element.h"
#include "engine/platform/ui_press.h"
#include "engine/settings/settings_store.h"
#include "match/game_manager.h"
#include "support/match_fixture.h"
#include "ui/bottom_panel.h"
#include "ui/game_over_panel.h"
#include "ui/top_panel.h"

namespace {

using TestSupport::MatchFixture;

// Adds to the match fixture what a player can do and see: taps on the screen's controls, a side
// wiped out at once, and the level number in the profile. The tests load a match first, because
// these helpers reach into the loaded scene.
class MatchFlow : public MatchFixture {
protected:
    Scenes::ScreenPanels& Screen() { return scene.level.screen; }
    // Presses the point at the control's centre instead of calling its handler, so a hidden button
    // does not react, just as for a player. The two frames let the press take effect before the
    // test looks at the result.
    void Tap(const Engine::Component& control) {
        Engine::TapScreenPoint(Platform(), Engine::ScreenCenterOf(control));
        app.RunFrames(2);
    }
    // Every unit of a side dies (as the kill plane finishes them).
    void Wipe(TeamType team) {
        // This is a copy of the list, so the loop stays valid even if a death changes the
        // controller's own list. Empty entries are skipped.
        auto units = team == TeamType::Player ? Controller().players : Controller().enemys;
        for (auto& unit : units)
            if (unit) unit->OnDie();
    }
    std::int32_t Level() { return scene.level.gameManager->PlayerProfile->GameLevel; }
};

TEST_F(MatchFlow, FightButtonStartsTheBattleAndTheOpening) {
    LoadMatch();
    EXPECT_TRUE(Screen().bottomPanel->IsVisible());
    EXPECT_FALSE(Screen().gameOverPanel->IsVisible());
    // The counter shows the units that were built, one for each entry of the dictionary.
    EXPECT_EQ(Screen().topPanel->ArmyCount(), static_cast<int>(Controller().playerDict.size()));
    EXPECT_EQ(Screen().topPanel->armyCountTxt->text,
              std::to_string(Controller().playerDict.size()));

    Tap(*Screen().fightButton);
    EXPECT_FALSE(Screen().bottomPanel->IsVisible());
    EXPECT_EQ(Game().gameState, GameState::InBattle);
    // The battle state is set at once, but no side has the turn until the opening is over.
    EXPECT_EQ(Game().turn, Turn::None);
    Tap(*Screen().fightButton);  // hidden now: a second press starts nothing
    // The opening's waits add up to about 4.02 s of game time, so 5 s is enough with a little to
    // spare. The first turn raises no event, which is why the journal stays empty.
    ASSERT_TRUE(RunUntil([&] { return Game().turn == Turn::Player; }, 5.0));
    EXPECT_TRUE(journal->Whats("turn").empty());
}

TEST_F(MatchFlow, AWinShowsTheWinPicturesAndContinueBuildsTheNextLevel) {
    LoadMatch();
    Tap(*Screen().fightButton);
    ASSERT_TRUE(RunUntil([&] { return Game().turn == Turn::Player; }, 5.0));
    // The tests compare with this number, so they do not depend on which level the match loads.
    const std::int32_t level = Level();

    Wipe(TeamType::Enemy);
    // No frame runs between the last death and this check: the end is announced within the deaths
    // themselves, and once, however many units die.
    EXPECT_EQ(journal->Whats("end"), std::vector<std::string>{"end:win"});
    EXPECT_EQ(Game().gameState, GameState::PreBattle);
    EXPECT_EQ(Screen().topPanel->EnemyCount(), 0);
    EXPECT_TRUE(Screen().gameOverPanel->IsVisible());
    EXPECT_TRUE(Screen().gameOverPanel->IsWin);
    EXPECT_EQ(Screen().gameOverPanel->iconImg->sprite.name, "icon_win");
    EXPECT_EQ(Screen().gameOverPanel->barImg->sprite.name, "bar_win");
    EXPECT_EQ(Screen().gameOverPanel->infoImg->sprite.name, "info_win");
    for (auto& unit : Controller().players) {
        ASSERT_TRUE(unit);
        EXPECT_EQ(unit->anim->TriggerCount(AnimatorParamater::Win), 1u) << "survivors cheer";
    }
    app.RunFrames(30);  // the panel's in animation

    Tap(*Screen().continueButton);
    Tap(*Screen().continueButton);  // hidden at once: no second continue
    // Had the second tap also counted, this would be level + 2.
    EXPECT_EQ(Level(), level + 1);
    // Kept at once: a process killed now (no pause, no quit) starts at the next level.
    EXPECT_EQ(Engine::SettingsStore(dir.Path()).GetInt("g_l"), level + 1);
    EXPECT_FALSE(Screen().gameOverPanel->IsVisible());
    EXPECT_TRUE(Screen().bottomPanel->IsVisible());
    // The press does not have to finish the new level; it gets three frames to be built.
    app.RunFrames(3);
    EXPECT_FALSE(Controller().enemyDict.empty()) << "the next level is built";
    EXPECT_EQ(Game().gameState, GameState::PreBattle);
    EXPECT_EQ(Game().turn, Turn::None);
}

TEST_F(MatchFlow, ALossShowsTheLossPicturesAndContinueRebuildsTheSameLevel) {
    LoadMatch();
    Tap(*Screen().fightButton);
    ASSERT_TRUE(RunUntil([&] { return Game().turn == Turn::Player; }, 5.0));
    const std::int32_t level = Level();
    // Only the player's units die here, so the end is a loss and the enemy's side is left
    // standing.
    Wipe(TeamType::Player);
    EXPECT_EQ(journal->Whats("end"), std::vector<std::string>{"end:loss"});
    EXPECT_FALSE(Screen().gameOverPanel->IsWin);
    EXPECT_EQ(Screen().gameOverPanel->iconImg->sprite.name, "icon_lose");
    EXPECT_EQ(Screen().gameOverPanel->barImg->sprite.name, "bar_lose");
    EXPECT_EQ(Screen().gameOverPanel->infoImg->sprite.name, "info_lose");
    app.RunFrames(30);
    Tap(*Screen().continueButton);
    // Unlike a win, continue after a loss leaves the number alone and builds the player's wiped
    // side again.
    EXPECT_EQ(Level(), level);
    app.RunFrames(3);
    EXPECT_FALSE(Controller().playerDict.empty());
}

// Bars the fight left shown (a survivor's, a rope's whose plank broke away, a plank's) are
// gone when the result comes up, so none peeks out beside the panel.
TEST_F(MatchFlow, TheResultShowsNoHitPointBarOfTheFightBehindIt) {
    LoadMatch();
    Tap(*Screen().fightButton);
    ASSERT_TRUE(RunUntil([&] { return Game().turn == Turn::Player; }, 5.0));
    // These references test false once their object is destroyed, so a bar that went away with its
    // owner can still be asked about at the end.
    std::vector<Engine::Ref<Engine::SceneObject>> bars;
    for (Engine::SceneObject* side :
         {Controller().parentPlayer.Get(), Controller().parentEnemy.Get()})
        for (const auto& piece : side->Children()) {
            if (Army* unit = piece->GetComponent<Army>()) {
                // Damage of 0 is enough to show a unit's bar and costs it no hit points. Ropes and
                // planks take 1 instead.
                unit->TakeDamage(0);
                bars.emplace_back(unit->hpBar);
            } else if (Vines* rope = piece->GetComponent<Vines>()) {
                rope->TakeDamage(1);
                bars.emplace_back(rope->hpBar);
            } else if (Bar* plank = piece->GetComponent<Bar>()) {
                plank->TakeDamage(1);
                bars.emplace_back(plank->hpBar);
            }
        }
    app.RunFrames(2);
    // Without enough bars, all of them showing before the end, the final count of 0 would prove
    // nothing.
    ASSERT_GE(bars.size(), 6u);
    for (const auto& bar : bars) ASSERT_TRUE(bar && bar->ActiveSelf());

    Wipe(TeamType::Enemy);
    app.RunFrames(30);
    ASSERT_TRUE(Screen().gameOverPanel->IsVisible());
    int shown = 0;
    // A bar counts only if it still exists and is active, so a destroyed bar and a hidden one both
    // add 0.
    for (const auto& bar : bars) shown += bar && bar->ActiveSelf();
    EXPECT_EQ(shown, 0);
}

// The end can be announced twice; the later one decides what the shown panel says.
TEST_F(MatchFlow, ASecondEndWhileTheResultIsShownRepaintsIt) {
    LoadMatch();
    GameOverPanel& panel = *Screen().gameOverPanel;
    struct Case {
        bool win;
        const char* icon;
        const char* bar;
        const char* info;
    };
    // The third row repeats the first, so the change from loss pictures back to win pictures is
    // checked as well as the one from win to loss.
    const Case cases[] = {{true, "icon_win", "bar_win", "info_win"},
                          {false, "icon_lose", "bar_lose", "info_lose"},
                          {true, "icon_win", "bar_win", "info_win"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.win ? "win" : "loss");
        EndGameEvent end;
        end.IsWin = c.win;
        // The event is raised directly, with no fight before it, and the panel is never closed
        // between rows. Each later row therefore reaches a panel that is already visible.
        Corvane::Core::Runtime::EventManager::EventManager::Instance().Raise(end);
        app.RunFrames(30);
        EXPECT_TRUE(panel.IsVisible());
        EXPECT_EQ(panel.IsWin, c.win);
        EXPECT_EQ(panel.iconImg->sprite.name, c.icon);
        EXPECT_EQ(panel.barImg->sprite.name, c.bar);
        EXPECT_EQ(panel.infoImg->sprite.name, c.info);
    }
}

TEST_F(MatchFlow, CountersShowTheirNumberInDecimalDigitsNegativeToo) {
    LoadMatch();
    TopPanel& top = *Screen().topPanel;
    const struct {
        std::int32_t count;
        const char* shown;
    } cases[] = {{0, "0"}, {-3, "-3"}, {12, "12"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        // The setters take whatever number they are given, whatever units are on the field, and
        // the text is right at once, with no frame run in between.
        top.SetArmyCount(c.count);
        top.SetEnemyCount(c.count);
        EXPECT_EQ(top.armyCountTxt->text, c.shown);
        EXPECT_EQ(top.enemyCountTxt->text, c.shown);
    }
}

}  // namespace
