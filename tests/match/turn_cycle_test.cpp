// The match's turn cycle played headless through the touch service: the opening, a player's
// throw, a miss, the enemy's answer, hits and the pause after them; and the end of a turn as
// the game controller's step list.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "battle/i_match.h"
#include "battle/match_hooks.h"
#include "camera/camera_controller.h"
#include "combat/army.h"
#include "combat/bullet.h"
#include "combat/object_pooler.h"
#include "combat/plane_check.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/random/random.h"
#include "engine/scene/lifecycle.h"
#include "engine/view/virtual_camera.h"
#include "input/input_controller.h"
#include "input/trajectory.h"
#include "support/match_fixture.h"

namespace {

using TestSupport::MatchFixture;

class TurnCycle : public MatchFixture {
protected:
    // What the fight button does (its panel presses it through the UI in the sim).
    void Fight() { Game().FightStarted(); }
    void FightUntilPlayerTurn() {
        Fight();
        ASSERT_TRUE(RunUntil([&] { return Game().turn == Turn::Player; }, 6.0));
    }
    // A projectile of `side` thrown by one of its units, as the shooters spawn it.
    Bullet& Spawn(BulletType kind, Turn side) {
        auto& units = side == Turn::Player ? Controller().players : Controller().enemys;
        Engine::SceneObject* object =
            Controller().pooler->SpawnBullet(kind, {0.0f, 20.0f, 0.0f}, nullptr);
        Bullet& bullet = *object->GetComponent<Bullet>();
        bullet.SetInfo(side, units[0]->armyInfo);
        bullet.match = Engine::Ref<IMatch>(Game());
        return bullet;
    }
    template <class T>
    T* Find() {
        auto all = Engine::FindActive<T>();
        return all.empty() ? nullptr : all.front();
    }
};

// Every write of the controller's status reaches its hook once, with the whole new status; a
// write that changes nothing tells nobody. The level load and the fight write theirs too.
TEST_F(TurnCycle, EachChangeOfTheStatusIsToldOnceThroughItsHook) {
    struct Heard {
        std::vector<MatchStatus> told;
        Corvane::Core::Runtime::EventManager::ScopedConnection c =
            MatchHooks::StatusChanged().Connect<&Heard::On>(*this);
        void On(const MatchStatus& s) { told.push_back(s); }
    };
    LoadMatch();
    Heard heard;
    using S = MatchStatus;
    struct Case {
        const char* name;
        std::function<void()> write;
        std::vector<MatchStatus> told;
    };
    const Case cases[] = {
        {"the fight", [&] { Fight(); }, {S{GameState::InBattle, Turn::None, false}}},
        {"the same state again", [&] { Game().ChangeGameState(GameState::InBattle); }, {}},
        {"the first turn", [&] { Game().TurnBegun(Turn::Player); },
         {S{GameState::InBattle, Turn::Player, false}}},
        {"two players", [&] { Game().SetTwoPlayers(true); },
         {S{GameState::InBattle, Turn::Player, true}}},
        {"a turn change", [&] { Game().ChangeTurn(Turn::Enemy); },
         {S{GameState::InBattle, Turn::Enemy, true}}},
        {"the restart's load",
         [&] {
             Game().Restart();
             app.RunFrames(3);
         },
         {S{GameState::PreBattle, Turn::Enemy, true}, S{GameState::PreBattle, Turn::None, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        heard.told.clear();
        c.write();
        EXPECT_EQ(heard.told, c.told);
        if (!c.told.empty()) {
            EXPECT_EQ(heard.told.back().turn, Game().turn);
        }
    }
}

// The camera, the level, the kill plane and the input sit below the game controller: the scene
// builder hands each of them the controller, and a shooter hands it on to its projectile.
// Once the controller is gone they hold nothing (never a dangling one).
TEST_F(TurnCycle, ThePartsBelowAreHandedTheControllerAndHoldNothingOnceItIsGone) {
    LoadMatch();
    IMatch* game = &Game();
    const std::vector<std::pair<const char*, const Engine::Ref<IMatch>*>> holders = {
        {"cameras", &scene.cameras->match},
        {"input", &scene.input->match},
        {"level", &Controller().match},
        {"kill plane", &scene.level.killPlane->match},
    };
    for (const auto& [name, ref] : holders) {
        SCOPED_TRACE(name);
        EXPECT_EQ(ref->Get(), game);
    }
    EXPECT_EQ(scene.input->level.Get(), &Controller());
    FightUntilPlayerTurn();
    EXPECT_EQ(game->State(), GameState::InBattle);
    EXPECT_EQ(game->CurrentTurn(), Turn::Player);
    Drag({0.0f, 2.0f}, {0.0f, -3.0f});
    ASSERT_TRUE(RunUntil([&] { return Find<Egg>() != nullptr; }, 1.0));
    EXPECT_EQ(Find<Egg>()->match.Get(), game) << "the throw hands the match to its projectile";
    Engine::Destroy(Game().GetSceneObject());
    app.RunFrames(1);
    for (const auto& [name, ref] : holders) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(*ref);
    }
}

TEST_F(TurnCycle, OpeningGivesThePlayerTheFirstTurnWithoutAnEvent) {
    LoadMatch();
    EXPECT_EQ(Game().gameState, GameState::PreBattle);
    EXPECT_EQ(Game().turn, Turn::None);
    Game().SetTurn();  // no turn yet: nothing happens
    EXPECT_TRUE(journal->Whats("turn").empty());

    const double start = Engine::Time::GameTime();
    Fight();
    ASSERT_TRUE(RunUntil([&] { return Game().turn == Turn::Player; }, 6.0));
    const double opening = Engine::Time::GameTime() - start;
    // 0.02 + 2.5 + 1.5 s, each wait ending on the first frame after it is over.
    EXPECT_GE(opening, 4.02 - 1e-6);
    EXPECT_LT(opening, 4.02 + 4.0 / 60.0);
    EXPECT_TRUE(journal->Whats("turn").empty()) << "the first turn raises no event";
    EXPECT_EQ(scene.cameras->camBattle->priority, CameraController::kLive);
    EXPECT_FLOAT_EQ(scene.cameras->camEnemy->lens.orthographicSize, 8.8f);
}

TEST_F(TurnCycle, ADragThrowsAnEggWithTheClampedForceAndAMissPassesTheTurnAtOnce) {
    LoadMatch();
    FightUntilPlayerTurn();

    // A 5-unit drag straight down throws straight up at 4 × 3.5 = 14.
    Drag({0.0f, 2.0f}, {0.0f, -3.0f});
    EXPECT_TRUE(scene.input->IsShot);
    const glm::vec2 force = scene.input->Force();
    EXPECT_NEAR(force.x, 0.0f, 1e-3f);
    EXPECT_NEAR(force.y, 14.0f, 1e-3f);
    EXPECT_FALSE(scene.trajectory->dotsParent->ActiveSelf()) << "the release hides the preview";

    ASSERT_TRUE(RunUntil([&] { return Find<Egg>() != nullptr; }, 1.0));
    Egg* egg = Find<Egg>();
    EXPECT_NEAR(egg->rb->Velocity().y, 14.0f, 0.3f);
    EXPECT_FALSE(Game().IsHit);

    // Straight up and down again from the player's side: nothing of the enemy is in its way.
    ASSERT_TRUE(RunUntil([&] { return journal->First("miss") != nullptr; }, 8.0));
    const auto* miss = journal->First("miss");
    EXPECT_EQ(miss->what, "miss:Player");
    const auto* turn = journal->First("turn");
    ASSERT_TRUE(turn);
    EXPECT_EQ(turn->what, "turn:Enemy") << "the first event of a battle carries Enemy";
    EXPECT_EQ(turn->frame, miss->frame) << "a miss passes the turn in the same frame";
    EXPECT_EQ(Game().turn, Turn::Enemy);

    // The enemy's stone leaves 1.5 + 0.8 s after its turn began.
    ASSERT_TRUE(RunUntil([&] { return Find<Stone>() != nullptr; }, 4.0));
    const double launch = Engine::Time::GameTime() - turn->time;
    EXPECT_GE(launch, 2.3 - 1e-6);
    EXPECT_LT(launch, 2.3 + 3.0 / 60.0);
    Stone* stone = Find<Stone>();
    EXPECT_TRUE(stone->Steered());
    EXPECT_EQ(stone->turn, Turn::Enemy);
}

TEST_F(TurnCycle, AReleaseWithoutMovementThrowsThePreviousForce) {
    LoadMatch();
    FightUntilPlayerTurn();
    Drag({0.0f, 0.0f}, {0.0f, 0.0f}, 0);  // a press and release, no update: force stays 0
    EXPECT_EQ(scene.input->Force(), glm::vec2(0.0f));
    ASSERT_TRUE(RunUntil([&] { return Find<Egg>() != nullptr; }, 1.0));
    EXPECT_NEAR(glm::length(Find<Egg>()->rb->Velocity()), 0.0f, 0.2f)
        << "the very first throw of a run drops from the firing point";
}

TEST_F(TurnCycle, AHitPassesTheTurnOneSecondLaterACallWithoutOneTwoAndTwoCallsChangeItOnce) {
    LoadMatch();
    FightUntilPlayerTurn();
    struct Case {
        bool hitRecorded;  // what IsHit holds when the first call comes
        double wait;
    };
    for (const Case c : {Case{true, 1.0}, Case{false, 2.0}}) {
        SCOPED_TRACE(c.hitRecorded ? "after a hit" : "without a recorded hit");
        // Out of battle, so the enemy's turn starts no attack that would pass it back.
        Game().ChangeGameState(GameState::PreBattle);
        const Turn before = Game().turn;
        const std::size_t turns = journal->Whats("turn").size();
        // Two opposing contacts of one shot, as a projectile reports them: the pause is the
        // one the first call found.
        Game().IsHit = c.hitRecorded;
        const double start = Engine::Time::GameTime();
        Game().SetTurnCrt();
        Game().IsHit = true;
        Game().SetTurnCrt();
        EXPECT_TRUE(Game().TurnChangePending());
        ASSERT_TRUE(RunUntil([&] { return Game().turn != before; }, 3.0));
        EXPECT_NEAR(Engine::Time::GameTime() - start, c.wait, 1.5 / 60.0);
        EXPECT_EQ(journal->Whats("turn").size(), turns + 1);
        EXPECT_FALSE(Game().TurnChangePending());
    }
}

TEST_F(TurnCycle, AMissOfEitherSidePassesTheTurnInTheSameFrame) {
    LoadMatch();
    FightUntilPlayerTurn();
    struct Case {
        Turn side;
        BulletType kind;
        const char* miss;
        const char* turn;
    };
    const Case cases[] = {{Turn::Enemy, BulletType::Stone, "miss:Enemy", "turn:Player"},
                          {Turn::Player, BulletType::Egg, "miss:Player", "turn:Enemy"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.miss);
        Game().WriteTurn(c.side);
        scene.input->IsShot = true;
        Bullet& shot = Spawn(c.kind, c.side);
        const std::size_t seen = journal->entries.size();
        scene.level.killPlane->OnTriggerContact(
            *shot.GetSceneObject().GetComponent<Engine::Collider>());
        ASSERT_EQ(journal->entries.size(), seen + 2);
        EXPECT_EQ(journal->entries[seen].what, c.miss);
        EXPECT_EQ(journal->entries[seen + 1].what, c.turn);
        EXPECT_EQ(journal->entries[seen + 1].frame, journal->entries[seen].frame);
        EXPECT_EQ(scene.input->IsShot, c.side != Turn::Enemy) << "the player's turn reopens input";
        app.RunFrames(1);
    }
}

// At 30 frames a second a frame runs two physics steps: a projectile can fall into the kill
// plane in the first and touch an opposing unit in the second, or the other way round. Either
// way the shot passes the turn once, and the enemy throws in its own turn.
TEST_F(TurnCycle, AFallAndAHitInOneFramePassTheTurnOnce) {
    for (const bool fallFirst : {true, false}) {
        SCOPED_TRACE(fallFirst ? "the fall first" : "the hit first");
        LoadMatch();
        FightUntilPlayerTurn();
        Army& enemy = *Controller().enemys[0];
        Bullet& egg = Spawn(BulletType::Egg, Turn::Player);
        Engine::Collider& eggCollider = *egg.GetSceneObject().GetComponent<Engine::Collider>();
        const std::size_t turns = journal->Whats("turn").size();
        if (fallFirst) {
            scene.level.killPlane->OnTriggerContact(eggCollider);
            egg.OnTriggerContact(*enemy.collider);
        } else {
            egg.OnTriggerContact(*enemy.collider);
            scene.level.killPlane->OnTriggerContact(eggCollider);
        }
        app.RunSeconds(1.5);
        const auto all = journal->Whats("turn");
        ASSERT_EQ(all.size(), turns + 1);
        EXPECT_EQ(all.back(), "turn:Enemy");
        ASSERT_TRUE(RunUntil([&] { return Find<Stone>() != nullptr; }, 3.0));
        EXPECT_EQ(Game().turn, Turn::Enemy) << "the enemy's stone flies in the enemy's turn";
        EXPECT_EQ(journal->Whats("turn").size(), turns + 1);
    }
}

const char* SideName(Turn t) {
    return t == Turn::Player ? "Player" : t == Turn::Enemy ? "Enemy" : "None";
}

// Each step as "Step:Turn", with what the test reads of the match at that moment.
struct StepRecorder {
    std::vector<std::string> steps;
    std::function<void(TurnStep)> look;
    Corvane::Core::Runtime::EventManager::ScopedConnection c =
        MatchHooks::TurnStepped().Connect<&StepRecorder::On>(*this);
    void On(TurnStep step, Turn turn) {
        steps.push_back(std::string(Name(step)) + ":" + SideName(turn));
        if (look) look(step);
    }
};

// The end of a turn as the game controller runs it: the steps of a hit and of a miss in their
// order, what each has done by the time the next runs, and where the random draws fall.
class TurnSequence : public TurnCycle {
protected:
    Engine::Collider& ColliderOf(Bullet& b) {
        return *b.GetSceneObject().GetComponent<Engine::Collider>();
    }
};

// The player's egg hits an enemy; a second later the turn passes and the referee turns the
// camera and starts the enemy's attack; the enemy's stone then falls into the kill plane and the
// turn comes straight back with the input open.
TEST_F(TurnSequence, AHitDamagesThenPausesThenTheTurnChangesAndAMissPassesItBackAtOnce) {
    LoadMatch();
    FightUntilPlayerTurn();
    Army& enemy = *Controller().enemys[0];
    const std::int32_t hpBefore = enemy.Hp;
    StepRecorder rec;
    std::vector<std::string> seen;  // what each step found done
    rec.look = [&](TurnStep step) {
        switch (step) {
            case TurnStep::Hit:
                seen.push_back(enemy.Hp == hpBefore ? "hit before damage" : "damaged too early");
                break;
            case TurnStep::Damage:
                seen.push_back(enemy.Hp < hpBefore && Game().IsHit ? "damaged" : "not damaged");
                break;
            case TurnStep::Pause:
                seen.push_back(Game().TurnChangePending() ? "pending" : "no pause");
                break;
            case TurnStep::TurnChange:
                seen.push_back(scene.cameras->camBattle->follow ==
                                       (Game().turn == Turn::Enemy ? scene.cameras->enemyPosShot
                                                                   : scene.cameras->playerPosShot)
                                   ? "camera on the side"
                                   : "camera elsewhere");
                break;
            case TurnStep::InputReopened:
                seen.push_back(scene.input->IsShot ? "input shut" : "input open");
                break;
            case TurnStep::Miss:
                seen.push_back(Game().turn == Turn::Enemy ? "missed in the enemy's turn" : "?");
                break;
        }
    };

    scene.input->IsShot = true;  // the player has thrown
    Spawn(BulletType::Egg, Turn::Player).OnTriggerContact(*enemy.collider);
    EXPECT_EQ(rec.steps, (std::vector<std::string>{"Hit:Player", "Damage:Player", "Pause:Player"}));
    app.RunSeconds(1.1);
    ASSERT_EQ(Game().turn, Turn::Enemy);
    EXPECT_TRUE(scene.input->IsShot) << "one player: the enemy's turn keeps the input shut";

    ASSERT_TRUE(RunUntil([&] { return !Engine::FindActive<Stone>().empty(); }, 3.0));
    Stone& stone = *Engine::FindActive<Stone>().front();
    scene.level.killPlane->OnTriggerContact(ColliderOf(stone));
    EXPECT_EQ(rec.steps, (std::vector<std::string>{"Hit:Player", "Damage:Player", "Pause:Player",
                                                   "TurnChange:Enemy", "Miss:Enemy",
                                                   "TurnChange:Player", "InputReopened:Player"}));
    EXPECT_EQ(seen, (std::vector<std::string>{"hit before damage", "damaged", "pending",
                                              "camera on the side", "missed in the enemy's turn",
                                              "camera on the side", "input open"}));
}

// On a miss every unit draws its laugh value first; only then does the turn change draw the
// enemy's shooter.
TEST_F(TurnSequence, AMissDrawsEveryLaughBeforeTheTurnChangeDrawsTheShooter) {
    LoadMatch();
    FightUntilPlayerTurn();
    const std::size_t units = Controller().players.size() + Controller().enemys.size();
    scene.input->IsShot = true;
    Bullet& egg = Spawn(BulletType::Egg, Turn::Player);

    Engine::RandomGenerator afterLaughs = Engine::Random::Shared();
    for (std::size_t i = 0; i < units; ++i) afterLaughs.NextU64();
    std::vector<std::uint64_t> atStep;  // the generator's next value as each step begins
    StepRecorder rec;
    rec.look = [&](TurnStep) {
        Engine::RandomGenerator peek = Engine::Random::Shared();
        atStep.push_back(peek.NextU64());
    };
    scene.level.killPlane->OnTriggerContact(ColliderOf(egg));

    ASSERT_EQ(rec.steps, (std::vector<std::string>{"Miss:Player", "TurnChange:Enemy"}));
    ASSERT_EQ(atStep.size(), 2u);
    EXPECT_EQ(atStep[0], afterLaughs.NextU64()) << "the miss step follows every laugh's draw";
    EXPECT_NE(atStep[1], atStep[0]) << "the turn change drew the enemy's shooter";
}

// The fight's own wait for the frame's end is the controller's too: a restart in the frame the
// fight button was pressed starts no battle and no opening.
TEST_F(TurnSequence, ARestartInTheFightsFrameStartsNoBattle) {
    LoadMatch();
    Game().Fight();
    Game().Restart();
    app.RunSeconds(5.0);
    EXPECT_EQ(Game().gameState, GameState::PreBattle);
    EXPECT_EQ(Game().turn, Turn::None);
    EXPECT_FALSE(Controller().playerDict.empty()) << "the level was built again";
}

}  // namespace
