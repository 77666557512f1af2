// The enemy's attack: its timing, its aim, and what it does when shooters or targets go.

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "combat/bullet.h"
#include "engine/random/random.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/scene_object.h"
#include "support/match_fixture.h"

namespace {

using TestSupport::MatchFixture;

class EnemyAttack : public MatchFixture {
protected:
    void InBattle(Turn turn) {
        Game().ChangeGameState(GameState::InBattle);
        Game().WriteTurn(turn);
    }
    Stone* AwaitStone(double seconds) {
        Stone* found = nullptr;
        RunUntil(
            [&] {
                auto all = Engine::FindActive<Stone>();
                found = all.empty() ? nullptr : all.front();
                return found != nullptr;
            },
            seconds);
        return found;
    }
    // The unit the next draw of the enemy's shooter picks.
    Army* NextEnemyDraw(std::uint64_t seed) {
        Engine::Random::InitState(seed);
        const auto i = Engine::Random::Range(0, static_cast<int>(Controller().enemys.size()));
        Engine::Random::InitState(seed);
        return Controller().enemys[static_cast<std::size_t>(i)].Get();
    }
};

TEST_F(EnemyAttack, AimsWithinTheMissOffsetOfALivingPlayerUnit) {
    LoadMatch();
    InBattle(Turn::Enemy);
    for (int shot = 0; shot < 25; ++shot) {
        SCOPED_TRACE(shot);
        const double start = Engine::Time::GameTime();
        Controller().EnemyAttack();
        Stone* stone = AwaitStone(3.0);
        ASSERT_TRUE(stone);
        EXPECT_NEAR(Engine::Time::GameTime() - start, 2.3, 2.0 / 60.0);
        ASSERT_TRUE(stone->target);
        const glm::vec3 target = stone->target->transform.Position();
        const glm::vec3 offset = stone->Destination() - target;
        EXPECT_GE(offset.x, -8.0f);
        EXPECT_LE(offset.x, 5.0f);
        EXPECT_GE(offset.y, -3.0f);
        EXPECT_LE(offset.y, 1.0f);
        EXPECT_FLOAT_EQ(offset.z, 0.0f) << "the aim keeps the target's depth";
        EXPECT_GE(stone->hight, 0.5f);
        EXPECT_LE(stone->hight, 4.0f);
        EXPECT_EQ(stone->target->tag, "Player");
        Engine::DestroyNow(stone->GetSceneObject());
    }
}

TEST_F(EnemyAttack, AShooterLostInTheFirstWaitIsRedrawnAndCosts1p5Seconds) {
    LoadMatch();
    InBattle(Turn::Enemy);
    ASSERT_GE(Controller().enemyDict.size(), 2u);
    Army* shooter = NextEnemyDraw(7);
    ASSERT_TRUE(shooter);
    const double start = Engine::Time::GameTime();
    Controller().EnemyAttack();
    app.RunSeconds(0.5);
    shooter->OnDie();  // the others still stand: the match goes on
    Stone* stone = AwaitStone(6.0);
    ASSERT_TRUE(stone);
    EXPECT_NEAR(Engine::Time::GameTime() - start, 1.5 + 1.5 + 0.8, 2.0 / 60.0);
}

TEST_F(EnemyAttack, AShooterLostInTheSecondWaitStillFiresFromWhereItsHandWas) {
    LoadMatch();
    InBattle(Turn::Enemy);
    Army* shooter = NextEnemyDraw(11);
    ASSERT_TRUE(shooter);
    Controller().EnemyAttack();
    app.RunSeconds(1.6);  // past the first wait: the shooter has begun its attack
    const glm::vec3 hand = shooter->posShot->transform.Position();
    shooter->OnDie();
    Stone* stone = AwaitStone(1.0);
    ASSERT_TRUE(stone) << "the shot goes out with the shooter's stats";
    EXPECT_LT(glm::length(stone->GetTransform().Position() - hand), 0.5f);
    EXPECT_TRUE(stone->armyInfo);
}

TEST_F(EnemyAttack, NothingFiresOutOfBattleAndNoDrawLoopsWithoutLivingUnits) {
    LoadMatch();
    Controller().EnemyAttack();  // before the fight
    EXPECT_EQ(AwaitStone(3.0), nullptr);

    // Every enemy gone without its death reaching the register (a broken invariant): the
    // draw must give up rather than loop, and no stone ever comes.
    InBattle(Turn::Enemy);
    for (auto& unit : Controller().enemys)
        if (unit) Engine::DestroyNow(unit->GetSceneObject());
    ASSERT_FALSE(Controller().enemyDict.empty());
    EXPECT_EQ(Controller().GetArmyAttack(TeamType::Enemy), nullptr);
    Controller().EnemyAttack();
    EXPECT_EQ(AwaitStone(4.0), nullptr);
}

TEST_F(EnemyAttack, ABattleThatEndsDuringTheWaitsLeavesNoStoneBehind) {
    struct Case {
        const char* when;
        double at;  // seconds into the attack
    };
    for (const Case c : {Case{"during the first wait", 0.5}, Case{"during the attack", 1.6}}) {
        SCOPED_TRACE(c.when);
        LoadMatch();
        InBattle(Turn::Enemy);
        Controller().EnemyAttack();
        app.RunSeconds(c.at);
        // The player's side is wiped out: the match ends while the shooter still aims.
        for (auto& unit : Controller().players)
            if (unit) unit->OnDie();
        EXPECT_EQ(Game().gameState, GameState::PreBattle);
        EXPECT_EQ(AwaitStone(3.0), nullptr) << "a stone that will never fly is not thrown";
    }
}

}  // namespace
