// A match from the fight button to the next level, pressed through the screen as a player
// presses it: the fight button, the end of the match, the result pictures, continue.

#include <gtest/gtest.h>

#include "combat/animator_paramater.h"
#include "engine/anim/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_element.h"
#include "engine/ui/ui_press.h"
#include "match/game_manager.h"
#include "support/match_fixture.h"
#include "ui/bottom_panel.h"
#include "ui/game_over_panel.h"
#include "ui/top_panel.h"

namespace {

using TestSupport::MatchFixture;

class MatchFlow : public MatchFixture {
protected:
    Content::ScreenPanels& Screen() { return scene.level.screen; }
    void Tap(const Engine::Component& control) {
        Engine::TapScreenPoint(Platform(), Engine::ScreenCenterOf(control));
        app.RunFrames(2);
    }
    // Every unit of a side dies (as the kill plane finishes them).
    void Wipe(TeamType team) {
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
    EXPECT_EQ(Screen().topPanel->ArmyCount(), static_cast<int>(Controller().playerDict.size()));
    EXPECT_EQ(Screen().topPanel->armyCountTxt->text,
              std::to_string(Controller().playerDict.size()));

    Tap(*Screen().fightButton);
    EXPECT_FALSE(Screen().bottomPanel->IsVisible());
    EXPECT_EQ(Game().gameState, GameState::InBattle);
    EXPECT_EQ(Game().turn, Turn::None);
    Tap(*Screen().fightButton);  // hidden now: a second press starts nothing
    ASSERT_TRUE(RunUntil([&] { return Game().turn == Turn::Player; }, 5.0));
    EXPECT_TRUE(journal->Whats("turn").empty());
}

TEST_F(MatchFlow, AWinShowsTheWinPicturesAndContinueBuildsTheNextLevel) {
    LoadMatch();
    Tap(*Screen().fightButton);
    ASSERT_TRUE(RunUntil([&] { return Game().turn == Turn::Player; }, 5.0));
    const std::int32_t level = Level();

    Wipe(TeamType::Enemy);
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
    EXPECT_EQ(Level(), level + 1);
    EXPECT_FALSE(Screen().gameOverPanel->IsVisible());
    EXPECT_TRUE(Screen().bottomPanel->IsVisible());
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
    Wipe(TeamType::Player);
    EXPECT_EQ(journal->Whats("end"), std::vector<std::string>{"end:loss"});
    EXPECT_FALSE(Screen().gameOverPanel->IsWin);
    EXPECT_EQ(Screen().gameOverPanel->iconImg->sprite.name, "icon_lose");
    EXPECT_EQ(Screen().gameOverPanel->infoImg->sprite.name, "info_lose");
    app.RunFrames(30);
    Tap(*Screen().continueButton);
    EXPECT_EQ(Level(), level);
    app.RunFrames(3);
    EXPECT_FALSE(Controller().playerDict.empty());
}

}  // namespace
