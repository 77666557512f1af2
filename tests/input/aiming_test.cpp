// Aiming as the player aims: the preview against the real throw, presses that find no shooter,
// and the debug key.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "camera/camera_controller.h"
#include "combat/bullet.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/lifecycle.h"
#include "engine/view/camera_blender.h"
#include "engine/view/virtual_camera.h"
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
        Game().ChangeGameState(GameState::InBattle);
        Game().WriteTurn(Turn::Player);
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
    Game().WriteTurn(Turn::Player);  // a turn, but no battle: the draw finds no shooter
    Platform().PressPointer(Screen({0.0f, 0.0f}));
    app.RunFrames(2);
    EXPECT_FALSE(scene.input->army);
    EXPECT_FALSE(scene.trajectory->dotsParent->ActiveSelf());
    Platform().ReleasePointer(Screen({0.0f, -2.0f}));
    app.RunFrames(60);
    EXPECT_FALSE(scene.input->IsShot) << "nothing was thrown";
    EXPECT_TRUE(Engine::FindActive<Egg>().empty());
}

TEST_F(Aiming, TheDebugKeyStartsAnEnemyAttackOnlyWhereItIsOnAndOneShotPerTurn) {
    LoadMatch();
    PlayerTurn();
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on ? "debug keys on" : "debug keys off");
        Controller().debugKeys = on;
        Platform().PressKey(Engine::KeyCode::A);
        app.RunFrames(1);
        Platform().ReleaseKey(Engine::KeyCode::A);
        EXPECT_EQ(RunUntil([&] { return !Engine::FindActive<Stone>().empty(); }, 3.0), on);
    }
    ASSERT_FALSE(Engine::FindActive<Stone>().empty());
    EXPECT_EQ(Engine::FindActive<Stone>().front()->turn, Turn::Player)
        << "the debug attack's stone counts as a shot of the current turn";
    Engine::DestroyNow(Engine::FindActive<Stone>().front()->GetSceneObject());
    app.RunSeconds(1.5);  // the view settles on the stone's camera, as the drags measure it

    Drag({0.0f, 0.0f}, {0.0f, -1.0f});
    EXPECT_TRUE(scene.input->IsShot);
    Drag({0.0f, 0.0f}, {0.0f, -3.0f});  // after the release: ignored until the turn returns
    EXPECT_NEAR(scene.input->Force().y, 4.0f, 1e-3f);
}

TEST_F(Aiming, AReleaseWithoutMovementThrowsThePreviousNonZeroForce) {
    LoadMatch();
    PlayerTurn();
    Drag({0.0f, 0.0f}, {0.0f, -2.0f});  // straight up at 8
    ASSERT_TRUE(RunUntil([&] { return !Engine::FindActive<Egg>().empty(); }, 1.0));
    Engine::DestroyNow(Engine::FindActive<Egg>().front()->GetSceneObject());

    scene.input->IsShot = false;  // the turn is back, as the referee reopens it
    // A press and a release in one frame: no update comes between them.
    Platform().PressPointer(Screen({3.0f, 1.0f}));
    Platform().ReleasePointer(Screen({3.0f, 1.0f}));
    app.RunFrames(1);
    EXPECT_TRUE(scene.input->IsShot);
    ASSERT_TRUE(RunUntil([&] { return !Engine::FindActive<Egg>().empty(); }, 1.0));
    const glm::vec2 v = Engine::FindActive<Egg>().front()->rb->Velocity();
    EXPECT_NEAR(v.x, 0.0f, 0.2f);
    EXPECT_NEAR(v.y, 8.0f, 0.2f);
}

// A press made in the enemy's turn is held until the player's turn has come, then dragged and
// released: the throw would start from the old press point, at the old shooter, unseen.
TEST_F(Aiming, APressHeldIntoThePlayersTurnThrowsNothing) {
    LoadMatch();
    PlayerTurn();
    Drag({0.0f, 0.0f}, {0.0f, -2.0f});  // an earlier throw leaves a shooter and a press point
    ASSERT_TRUE(RunUntil([&] { return !Engine::FindActive<Egg>().empty(); }, 1.0));
    Engine::DestroyNow(Engine::FindActive<Egg>().front()->GetSceneObject());

    Game().WriteTurn(Turn::Enemy);
    const glm::vec2 press = Screen({2.0f, 2.0f});
    Platform().PressPointer(press);
    app.RunFrames(1);
    Game().WriteTurn(Turn::Player);  // the turn comes back under the finger
    scene.input->IsShot = false;
    for (int i = 1; i <= 3; ++i) {
        Platform().MovePointer(Screen({2.0f, 2.0f - static_cast<float>(i)}));
        app.RunFrames(1);
    }
    EXPECT_FALSE(scene.trajectory->dotsParent->ActiveSelf()) << "no preview for a held press";
    Platform().ReleasePointer(Screen({2.0f, -1.0f}));
    app.RunSeconds(1.0);
    EXPECT_FALSE(scene.input->IsShot);
    EXPECT_TRUE(Engine::FindActive<Egg>().empty()) << "nothing thrown";

    Drag({0.0f, 0.0f}, {-1.0f, -1.0f});  // lifted and pressed again: an ordinary throw
    EXPECT_TRUE(scene.input->IsShot);
}

// The camera blends from the shot's camera back to the battle camera when the turn returns;
// a drag made then is measured on the screen as the player sees it, not through the moving
// view: the same screen drag throws the same force mid-blend and settled, and a still finger
// throws nothing.
TEST_F(Aiming, TheSameScreenDragThrowsTheSameForceWhileTheCameraMoves) {
    LoadMatch();
    Game().ChangeGameState(GameState::InBattle);
    // The last shot's camera followed a stone down to the player's side, and the turn is back.
    Engine::SceneObject& landed = Engine::SceneObject::Create("where the stone fell");
    landed.transform.SetPosition({-7.0f, -6.0f, 0.0f});
    const auto* blender = scene.mainCamera->GetSceneObject().GetComponent<Engine::CameraBlender>();
    ASSERT_TRUE(blender);
    const auto turnComesBack = [&] {
        scene.cameras->SetFollowBullet(&landed);
        app.RunSeconds(1.5);
        Game().WriteTurn(Turn::Enemy);
        Game().ChangeTurn(Turn::Player);  // the battle camera goes live: the blend begins
        app.RunSeconds(0.2);
        EXPECT_TRUE(blender->IsBlending());
    };
    const glm::vec2 press{540.0f, 960.0f};
    const glm::vec2 pull{150.0f, 200.0f};  // screen pixels: below the drag's clamp
    // Press, hold still for `hold` frames, drag by `by` in three moves; the force then. The
    // gesture is let go outside the turn so that nothing is thrown.
    const auto forceOf = [&](int hold, glm::vec2 by) {
        Platform().PressPointer(press);
        app.RunFrames(1 + hold);
        for (int i = 1; i <= 3; ++i) {
            Platform().MovePointer(press + by * (static_cast<float>(i) / 3.0f));
            app.RunFrames(1);
        }
        const glm::vec2 f = scene.input->Force();
        Game().WriteTurn(Turn::None);
        Platform().ReleasePointer(press + by);
        app.RunFrames(1);
        Game().WriteTurn(Turn::Player);
        return f;
    };
    turnComesBack();
    const glm::vec2 still = forceOf(30, {0.0f, 0.0f});
    turnComesBack();
    const glm::vec2 midBlend = forceOf(0, pull);
    app.RunSeconds(1.5);
    const glm::vec2 settled = forceOf(0, pull);
    EXPECT_LT(glm::length(still), 1e-4f) << "a still finger throws nothing";
    EXPECT_GT(glm::length(settled), 5.0f);
    EXPECT_NEAR(midBlend.x, settled.x, 1e-3f);
    EXPECT_NEAR(midBlend.y, settled.y, 1e-3f);
}

}  // namespace
