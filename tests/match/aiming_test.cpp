// Aiming as the player aims: the preview against the real throw, presses that find no shooter,
// and the debug key.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "combat/bullet.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/lifecycle.h"
#include "input/input_controller.h"
#include "input/trajectory.h"
#include "support/match_fixture.h"

namespace {

using TestSupport::MatchFixture;

// Notes where its object is at every fixed step (before that step moves it).
class StepProbe : public Engine::Cloneable<StepProbe> {
public:
    std::vector<glm::vec3> positions;
    void OnFixedStep() override { positions.push_back(GetTransform().Position()); }
};

class Aiming : public MatchFixture {
protected:
    void PlayerTurn() {
        Game().gameState = GameState::InBattle;
        Game().turn = Turn::Player;
    }
};

// Box2D integrates velocity before position, so after n steps of h the throw is below the
// exact parabola by g·h·t/2 (t = n·h): 0.088 world units at the last dot (0.9 s).
TEST_F(Aiming, ThePreviewFollowsTheThrowWithinTheIntegrationError) {
    LoadMatch();
    PlayerTurn();
    Drag({0.0f, 0.0f}, {-2.0f, -2.0f});  // up and to the right, about 2.8 units: force 11.3
    const glm::vec2 force = scene.input->Force();
    ASSERT_GT(glm::length(force), 10.0f);
    std::vector<glm::vec3> dots;
    for (const auto& d : scene.trajectory->dotsList) dots.push_back(d->transform.Position());

    Egg* egg = nullptr;
    ASSERT_TRUE(RunUntil(
        [&] {
            auto all = Engine::FindActive<Egg>();
            egg = all.empty() ? nullptr : all.front();
            return egg != nullptr;
        },
        1.0));
    auto& probe = egg->GetSceneObject().AddComponent<StepProbe>();
    const glm::vec3 start = egg->GetTransform().Position();
    app.RunSeconds(1.0);

    const float h = Engine::Physics::FixedDeltaTime();
    const float g = std::abs(Engine::Physics::Gravity().y);
    const float spacing = scene.trajectory->dotSpacing;
    const auto arc = [&](float t) {
        return glm::vec2(force.x * t, force.y * t - 0.5f * g * t * t);
    };
    // The dots start at the shooter's hand as it was during the drag; the egg leaves the hand
    // 0.8 s later, after the attack has moved it a little.
    const glm::vec2 hand = glm::vec2(dots[0]) - arc(spacing);
    EXPECT_LT(glm::length(glm::vec2(start) - hand), 0.5f);
    float worst = 0.0f;
    for (std::size_t i = 0; i < dots.size(); ++i) {
        SCOPED_TRACE(i);
        const float t = static_cast<float>(i + 1) * spacing;
        const glm::vec2 dot = glm::vec2(dots[i]) - hand;
        EXPECT_NEAR(dot.x, arc(t).x, 1e-3f) << "dots sample the thrown arc";
        EXPECT_NEAR(dot.y, arc(t).y, 1e-3f);
        const auto step = static_cast<std::size_t>(std::lround(t / h));
        ASSERT_LT(step, probe.positions.size());
        const glm::vec2 flown = glm::vec2(probe.positions[step]) - glm::vec2(start);
        const float off = glm::length(flown - arc(t));
        EXPECT_NEAR(off, 0.5f * g * h * t, 0.01f);
        worst = std::max(worst, off);
    }
    EXPECT_LT(worst, 0.09f);
}

TEST_F(Aiming, APressWithNoShooterLeavesNoPreviewUp) {
    LoadMatch();
    Game().turn = Turn::Player;  // a turn, but no battle: the draw finds no shooter
    Platform().PressPointer(Screen({0.0f, 0.0f}));
    app.RunFrames(2);
    EXPECT_FALSE(scene.input->army);
    EXPECT_FALSE(scene.trajectory->dotsParent->ActiveSelf());
    Platform().ReleasePointer(Screen({0.0f, -2.0f}));
    app.RunFrames(60);
    EXPECT_FALSE(scene.input->IsShot) << "nothing was thrown";
    EXPECT_TRUE(Engine::FindActive<Egg>().empty());
}

TEST_F(Aiming, OneShotPerTurnAndTheDebugKeyStartsAnEnemyAttack) {
    LoadMatch();
    PlayerTurn();
    Drag({0.0f, 0.0f}, {0.0f, -1.0f});
    EXPECT_TRUE(scene.input->IsShot);
    Drag({0.0f, 0.0f}, {0.0f, -3.0f});  // after the release: ignored until the turn returns
    EXPECT_NEAR(scene.input->Force().y, 4.0f, 1e-3f);

    Platform().PressKey(Engine::KeyCode::A);
    app.RunFrames(1);
    Platform().ReleaseKey(Engine::KeyCode::A);
    ASSERT_TRUE(RunUntil([&] { return !Engine::FindActive<Stone>().empty(); }, 3.0));
    EXPECT_EQ(Engine::FindActive<Stone>().front()->turn, Turn::Player)
        << "the debug attack's stone counts as a shot of the current turn";
}

}  // namespace
