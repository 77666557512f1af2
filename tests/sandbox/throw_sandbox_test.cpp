// The throwing sandbox: a drag throws the parked ball with no clamp on the force, and every
// release throws the same ball again.

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "engine/physics/rigid_body.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/scene_object.h"
#include "input/trajectory.h"
#include "sandbox/ball.h"
#include "sandbox/ball_spawner.h"
#include "sandbox/input_test.h"
#include "sandbox/tree_spawner.h"
#include "sandbox_fixture.h"

namespace {

// 1920 pixels show 16 world units.
constexpr float kPixelsPerUnit = 120.0f;

class ThrowSandbox : public SandboxFixture {
protected:
    ThrowSandbox() { Build(Scenes::SandboxKind::Throw); }

    void Drag(glm::vec2 from, glm::vec2 to) {
        Platform().PressPointer(from);
        app.Frame();
        Platform().MovePointer(to);
        app.Frame();
        EXPECT_TRUE(scene.trajectory->dotsParent->ActiveSelf()) << "the preview shows while aiming";
    }
    void Release(glm::vec2 at) {
        Platform().ReleasePointer(at);
        app.Frame();
        EXPECT_FALSE(scene.trajectory->dotsParent->ActiveSelf());
    }
    Engine::RigidBody& Body() { return *scene.ball->Rb(); }
};

}  // namespace

TEST_F(ThrowSandbox, TheBallWaitsParkedUntilTheFirstRelease) {
    const glm::vec3 at = scene.ball->GetTransform().Position();
    EXPECT_TRUE(Body().isKinematic);
    app.RunFrames(60);
    EXPECT_EQ(scene.ball->GetTransform().Position(), at);
}

TEST_F(ThrowSandbox, ALongDragThrowsWithItsFullForceAndTheSameBallIsThrownAgain) {
    // Pulled back 5 units left and 5 down: 7.1 units, twice the game's 3.5-unit limit.
    const glm::vec2 press{700, 1000};
    const glm::vec2 pull = press - glm::vec2(5, 5) * kPixelsPerUnit;
    Drag(press, pull);
    EXPECT_NEAR(scene.input->Distance(), std::sqrt(50.0f), 1e-3f);
    const glm::vec2 force = scene.input->Force();
    EXPECT_NEAR(force.x, 20.0f, 1e-3f);
    EXPECT_NEAR(force.y, 20.0f, 1e-3f);
    // The preview starts at the ball and follows the throw.
    ASSERT_FALSE(scene.trajectory->dotsList.empty());
    const glm::vec3 first = scene.trajectory->dotsList.front()->transform.Position();
    const glm::vec3 ball = scene.ball->GetTransform().Position();
    EXPECT_GT(first.x, ball.x);
    EXPECT_GT(first.y, ball.y);

    Release(pull);
    EXPECT_FALSE(Body().isKinematic);
    const glm::vec3 v = Body().Velocity();  // unit mass: the impulse is the velocity
    EXPECT_NEAR(v.x, 20.0f, 1e-3f);
    EXPECT_NEAR(v.y, 20.0f, 1e-3f);

    app.RunFrames(3);
    const glm::vec3 before = Body().Velocity();
    Ball* const thrown = scene.ball;
    // A short pull to the left throws the flying ball once more, to the right.
    Drag({540, 960}, {540 - kPixelsPerUnit, 960});
    Release({540 - kPixelsPerUnit, 960});
    EXPECT_EQ(Engine::FindActive<Ball>().size(), 1u) << "no new ball to throw";
    EXPECT_EQ(scene.input->ball.Get(), thrown);
    EXPECT_NEAR(Body().Velocity().x - before.x, 4.0f, 1e-3f);
}

TEST_F(ThrowSandbox, ASpawnerPlacesCopiesUnderItselfAndNothingWithoutATemplate) {
    EXPECT_EQ(scene.ballSpawner->GetSceneObject().Children().size(), 3u);
    EXPECT_EQ(scene.treeSpawner->GetSceneObject().Children().size(), 2u);

    Engine::SceneObject* spawned = scene.ballSpawner->SpawnBall({1.0f, 2.0f, 0.0f});
    ASSERT_NE(spawned, nullptr);
    EXPECT_EQ(spawned->Parent(), &scene.ballSpawner->GetSceneObject());
    EXPECT_EQ(spawned->transform.Position(), glm::vec3(1.0f, 2.0f, 0.0f));

    scene.ballSpawner->BallPrefab = nullptr;
    EXPECT_EQ(scene.ballSpawner->SpawnBall({0, 0, 0}), nullptr);
    scene.treeSpawner->TreePrefab = nullptr;
    scene.treeSpawner->SpawnTree({0, 0, 0});
    EXPECT_EQ(scene.treeSpawner->GetSceneObject().Children().size(), 2u);
}
