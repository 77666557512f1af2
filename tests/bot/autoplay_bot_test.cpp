// The bot keeps its last plan while the enemy stands still, and only then: a plan kept past a
// move or a hit would throw at where the enemy was.

#include <gtest/gtest.h>

#include "bot/autoplay_bot.h"
#include "bot/throw_prediction.h"
#include "combat/army.h"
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
