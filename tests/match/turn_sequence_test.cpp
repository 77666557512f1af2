// The end of a turn as the game controller runs it: the steps of a hit and of a miss in their
// order, what each has done by the time the next runs, and where the random draws fall.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "battle/match_hooks.h"
#include "camera/camera_controller.h"
#include "combat/army.h"
#include "combat/bullet.h"
#include "combat/object_pooler.h"
#include "combat/plane_check.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/collider.h"
#include "engine/random/random.h"
#include "engine/view/virtual_camera.h"
#include "input/input_controller.h"
#include "support/match_fixture.h"

namespace {

using TestSupport::MatchFixture;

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

class TurnSequence : public MatchFixture {
protected:
    void FightUntilPlayerTurn() {
        Game().FightStarted();
        ASSERT_TRUE(RunUntil([&] { return Game().turn == Turn::Player; }, 6.0));
    }
    Bullet& Spawn(BulletType kind, Turn side) {
        auto& units = side == Turn::Player ? Controller().players : Controller().enemys;
        Engine::SceneObject* object =
            Controller().pooler->SpawnBullet(kind, {0.0f, 20.0f, 0.0f}, nullptr);
        Bullet& bullet = *object->GetComponent<Bullet>();
        bullet.SetInfo(side, units[0]->armyInfo);
        bullet.match = Engine::Ref<IMatch>(Game());
        return bullet;
    }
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
