// The bot keeps its last plan while the enemy stands still, and only then: a plan kept past a
// move or a hit would throw at where the enemy was.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "bot/autoplay_bot.h"
#include "bot/throw_prediction.h"
#include "combat/army.h"
#include "engine/physics/physics.h"
#include "input/input_controller.h"
#include "support/match_fixture.h"

namespace {

class BotPlan : public TestSupport::MatchFixture {};

TEST_F(BotPlan, APlanIsKeptOnlyWhileTheEnemyStandsStill) {
    LoadMatch();
    app.RunFrames(120);  // the formations settle
    const float push = scene.input->pushForce;
    const float drag = InputController::kMaxDrag;
    const glm::vec3 from{-2.5f, -0.5f, 0.0f};
    App::AutoplayBot bot(Platform(), 0.75f, 1);
    const std::optional<glm::vec2> first = bot.PlanForce(from, push, drag);
    ASSERT_TRUE(first);
    EXPECT_EQ(bot.PlanForce(from, push, drag), first);

    // Moved: planned again, as a bot that never planned before plans it.
    Engine::SceneObject& enemy = *scene.level.parentEnemy;
    enemy.transform.SetPosition(enemy.transform.Position() + glm::vec3(0.7f, 0.5f, 0.0f));
    const std::optional<glm::vec2> moved = bot.PlanForce(from, push, drag);
    App::AutoplayBot fresh(Platform(), 0.75f, 1);
    EXPECT_EQ(fresh.PlanForce(from, push, drag), moved);
    EXPECT_NE(moved, first);

    // A hit changes no shape, but the plan weighs hit points: the shapes are not "the same".
    App::ThrowPrediction prediction;
    prediction.Capture();
    prediction.Capture();
    EXPECT_TRUE(prediction.SameAsBefore());
    ASSERT_FALSE(Controller().enemyDict.empty());
    Army* unit = nullptr;
    for (auto& [id, ref] : Controller().enemyDict)
        if (ref && ref->Hp > 1) unit = ref.Get();
    ASSERT_NE(unit, nullptr);
    unit->Hp -= 1;
    prediction.Capture();
    EXPECT_FALSE(prediction.SameAsBefore());
}

}  // namespace

namespace {

// The look ahead, the cells, the pieces' boxes and the flights stepped side by side skip steps,
// targets and whole flights: each must skip only what could touch nothing, or the bot aims at
// other things than its flights meet.
TEST_F(BotPlan, QuickPredictionsAgreeWithEveryStepTested) {
    // The last level: ropes, planks and units, hanging and swinging.
    session.Load(TestSupport::ShippedGameData(), 12, Engine::RandomGenerator::kDefaultSeed);
    app.RunFrames(120);
    ASSERT_FALSE(Controller().enemyDict.empty()) << "the level was never built";
    struct Case {
        const char* name;
        glm::vec3 from;
        float floorY;
        int maxSteps;
        glm::vec3 gravity;
    };
    const glm::vec3 down = Engine::Physics::Gravity();
    const Case cases[] = {
        {"from the player's side", {-2.5f, -0.5f, 0.0f}, -9.0f, 400, down},
        {"from high up", {-4.0f, 6.0f, 0.0f}, -9.0f, 400, down},
        {"from below the enemy, a floor close under", {1.0f, -4.0f, 0.0f}, -4.5f, 400, down},
        {"few steps allowed", {-2.5f, -0.5f, 0.0f}, -9.0f, 40, down},
        {"from below the floor", {-2.5f, -0.5f, 0.0f}, 0.0f, 400, down},
        {"from beyond the enemy", {9.0f, 1.0f, 0.0f}, -9.0f, 400, down},
        {"gravity pulling sideways too", {-2.5f, -0.5f, 0.0f}, -9.0f, 400,
         down + glm::vec3(1.5f, 0.0f, 0.0f)},
    };
    App::ThrowPrediction prediction;
    prediction.Capture();
    ASSERT_FALSE(prediction.Targets().empty());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Physics::SetGravity(c.gravity);
        // Every direction, strengths from a nudge to past the strongest drag.
        const float strongest = 1.2f * scene.input->pushForce * InputController::kMaxDrag;
        std::vector<glm::vec2> forces;
        for (int a = 0; a < 90; ++a)
            for (int m = 1; m <= 16; ++m) {
                const float angle = 6.2831853f * static_cast<float>(a) / 90.0f;
                forces.push_back(strongest * static_cast<float>(m) / 16.0f *
                                 glm::vec2(std::cos(angle), std::sin(angle)));
            }
        std::vector<int> all(forces.size(), 7);
        prediction.PredictAll(c.from, forces, all, c.floorY, c.maxSteps);
        int hits = 0;
        for (std::size_t i = 0; i < forces.size(); ++i) {
            const int stepped =
                prediction.PredictStepped(c.from, forces[i], c.floorY, c.maxSteps).target;
            ASSERT_EQ(all[i], stepped) << "force " << forces[i].x << ", " << forces[i].y;
            ASSERT_EQ(prediction.Predict(c.from, forces[i], c.floorY, c.maxSteps).target, stepped);
            hits += stepped >= 0;
        }
        if (c.from.y >= c.floorY) {
            EXPECT_GT(hits, 0);  // the fan reaches the enemy
        }
        EXPECT_LT(hits, static_cast<int>(forces.size()));
    }
    Engine::Physics::SetGravity(down);
}

}  // namespace
