// The cannon prototype: its rest aim, its charge and the predicted flight of its trajectory line.

#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/anim/animator.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/line_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/time/time.h"
#include "sandbox/cannon.h"
#include "sandbox/projectile.h"
#include "sandbox_fixture.h"

namespace {

// Checks the aim, scale and charge of the cannon, and the flight its projectile predicts.
// CannonSandbox builds the complete scene, which has run one frame by the time a test body starts;
// Prediction makes a bare projectile and ball by hand and runs no frame unless a test asks. The
// tests set public fields, then call a method or run a frame, and compare the transforms and
// trajectory points with values worked out in the test.
class CannonSandbox : public SandboxFixture {
protected:
    CannonSandbox() { Build(Scenes::SandboxKind::Cannon); }
};

// A projectile predicting for a 2 kg ball of radius 0.5 with no drag.
class Prediction : public SandboxFixture {
protected:
    Prediction() {
        Engine::SceneObject& ball = Engine::SceneObject::Create("Ball");
        ball.AddComponent<Engine::RigidBody>().mass = 2.0f;
        ball.AddComponent<Engine::SphereCollider>().radius = 0.5f;
        // The ball is switched off, so the prediction has to read its mass and radius from an
        // inactive object.
        ball.SetActive(false);
        projectile = &Engine::SceneObject::Create("Line").AddComponent<Projectile>();
        projectile->Ball = &ball;
    }
    Projectile* projectile = nullptr;
};

// glm::angle gives the size of a turn without its direction, so the sign is taken from the
// quaternion's x. A turn of -10 degrees about x has x = sin(-5 degrees), about -0.087, and an
// angle of 10, which makes -10. This holds for turns about the x axis and with a w that is not
// negative.
float AimDegrees(const Cannon& cannon) {
    const glm::quat q = cannon.CannonRotate->transform.LocalRotation();
    return glm::degrees(glm::angle(q)) * (q.x < 0.0f ? -1.0f : 1.0f);
}

}  // namespace

TEST_F(CannonSandbox, ResetRotateAimsAtMinusTenWhateverTheAngleWas) {
    Cannon& cannon = *scene.cannon;
    EXPECT_EQ(cannon.ShootAngle, -10.0f) << "the first frame resets the aim";
    EXPECT_NEAR(AimDegrees(cannon), -10.0f, 1e-3f);
    // The starting angles lie on both sides of the rest aim, on it, and far beyond a full turn.
    for (float angle : {45.0f, 0.0f, -80.0f, -10.0f, 1000.0f}) {
        SCOPED_TRACE(angle);
        cannon.ShootAngle = angle;
        cannon.ResetRotate();
        EXPECT_EQ(cannon.ShootAngle, -10.0f);
        // The field is compared exactly, but the transform has been through a quaternion and back
        // and needs a tolerance.
        EXPECT_NEAR(AimDegrees(cannon), -10.0f, 1e-3f);
    }
    std::swap(cannon.MinRotate, cannon.MaxRotate);
    cannon.ResetRotate();
    EXPECT_EQ(cannon.ShootAngle, -10.0f) << "the bounds may come in either order";
}

TEST_F(CannonSandbox, ResetStateAimsAndDischargesAndScaleEasesTowardItsTarget) {
    Cannon& cannon = *scene.cannon;
    cannon.ShootForceRatio = 0.7f;
    // The true forces the scale at once, which gives the later easing a known start of 1.5.
    cannon.SetScale(1.5f, true);
    EXPECT_EQ(cannon.CannonScale->transform.LocalScale(), glm::vec3(1.5f));
    cannon.ResetState();
    const auto* animator = cannon.GetSceneObject().GetComponent<Engine::Animator>();
    EXPECT_TRUE(animator->GetBool(Engine::Animator::ParameterId("AIM")));
    EXPECT_FALSE(animator->GetBool(Engine::Animator::ParameterId("GAME_OVER")));
    EXPECT_EQ(cannon.ShootForceRatio, 0.0f);
    EXPECT_EQ(cannon.GetCannonScale(), 1.5f) << "not forced: it eases";
    app.Frame();
    // One frame closes a share of the gap equal to the frame time times 3. With a frame of 1/60 s
    // that is 0.05, so the scale goes from 1.5 to 1.475. The delta is read after the frame so that
    // it is the one the frame used.
    const float eased = 1.5f + (1.0f - 1.5f) * Engine::Time::DeltaTime() * 3.0f;
    EXPECT_NEAR(cannon.GetCannonScale(), eased, 1e-6f);
    EXPECT_NEAR(cannon.CannonScale->transform.LocalScale().x, eased, 1e-6f);
}

TEST_F(CannonSandbox, TheLinePredictsAShotWithTheChargesForceAlongTheMuzzle) {
    Cannon& cannon = *scene.cannon;
    struct Case {
        float ratio;
        float force;
    };
    // The force grows linearly with the ratio, 10 + 40 * ratio, and the cases take the middle and
    // both ends.
    for (const Case c : {Case{0.5f, 30.0f}, Case{0.0f, 10.0f}, Case{1.0f, 50.0f}}) {
        SCOPED_TRACE(c.ratio);
        cannon.ShootForceRatio = c.ratio;
        // The trajectory follows a changed charge when a frame runs, not when the field is set.
        app.Frame();
        const auto& points = scene.projectile->TrajectoryPoints();
        ASSERT_EQ(points.size(), 50u);
        const Engine::SceneObject& muzzle = *cannon.BulletPosition;
        EXPECT_EQ(points[0], muzzle.transform.Position());
        // The first step: the force over the ball's unit mass as a displacement per 0.02 s step,
        // plus a step of gravity, damped by the ball's drag of 0.1.
        const float dt = 0.02f;
        // For a force of 30 the push is 0.02 * 30 = 0.6 units along the muzzle. Gravity is scaled
        // by 0.0004, and the drag factor is 1 - 0.002 = 0.998.
        const glm::vec3 s =
            (dt * muzzle.transform.Forward() * c.force + dt * dt * Engine::Physics::Gravity()) *
            (1.0f - dt * 0.1f);
        const glm::vec3 step = points[1] - points[0];
        EXPECT_NEAR(step.x, s.x, 1e-5f);
        EXPECT_NEAR(step.y, s.y, 1e-5f);
        // Checks the expected step itself: its length is close to the force's share alone, and
        // 0.01 leaves room for gravity and drag.
        EXPECT_NEAR(glm::length(s), dt * c.force, 0.01f);
        EXPECT_TRUE(scene.line->enabled);
        EXPECT_EQ(scene.line->Positions(), points);
    }
}

TEST_F(Prediction, CalcTreePositionFromAtOrBelowTheRoofReturnsTheStartUnstepped) {
    const glm::vec3 roof{2.0f, 1.0f, 0.0f};  // the limit is y 1.5: radius 0.5 above the roof
    for (const glm::vec3 start : {glm::vec3{0.0f, 1.5f, 0.0f}, glm::vec3{3.0f, -4.0f, 0.0f}}) {
        SCOPED_TRACE(start.y);
        // The result is relative to the roof. From (0, 1.5, 0), exactly on the limit, it is (-2,
        // 0.5, 0), and the large second argument would show at once if a step were taken.
        EXPECT_EQ(projectile->CalcTreePosition(start, {100.0f, 100.0f, 0.0f}, roof), start - roof);
    }
}

TEST_F(Prediction, CalcTreePositionComesDownToTheRoofOrGivesUpWhenItNeverWould) {
    const glm::vec3 roof{0.0f, 0.0f, 0.0f};
    // Starts 5 units up with a sideways push, so gravity alone brings it down to the limit of 0.5.
    // The point returned is the first one at or under that limit, hence the range checked below.
    const glm::vec3 landed = projectile->CalcTreePosition({0, 5, 0}, {20, 0, 0}, roof);
    EXPECT_LE(landed.y, 0.5f);
    EXPECT_GT(landed.y, 0.0f) << "within one step of the limit";
    EXPECT_GT(landed.x, 0.0f);

    // With gravity pointing up the ball never reaches the limit, so the search has to end by its
    // own bound. The fixture's destructor resets the physics settings for the tests that follow.
    Engine::Physics::SetGravity({0.0f, 9.81f, 0.0f});
    const glm::vec3 away = projectile->CalcTreePosition({0, 5, 0}, {0, 10, 0}, roof);
    EXPECT_TRUE(std::isfinite(away.y));
    EXPECT_GT(away.y, 5.0f);
}

TEST_F(Prediction, TheLineIsBoundedByThePointsMadeOnTheFirstFrame) {
    // Must be set before the first frame, which is when the points are made.
    projectile->numOfTrajectoryPoints = 4;
    app.Frame();
    projectile->numOfTrajectoryPoints = 400;  // grown afterwards: still the four points
    projectile->UpdateTrajectoryPoints({0, 0, 0}, {2, 0, 0});
    ASSERT_EQ(projectile->TrajectoryPoints().size(), 4u);
    // The last of the four points lies beyond the third, so the whole list was filled and not just
    // its start.
    EXPECT_GT(projectile->TrajectoryPoints()[3].x, projectile->TrajectoryPoints()[2].x);
    projectile->numOfTrajectoryPoints = 1;
    projectile->UpdateTrajectoryPoints({7, 7, 7}, {2, 0, 0});
    EXPECT_EQ(projectile->TrajectoryPoints()[0], glm::vec3(7));
    EXPECT_NE(projectile->TrajectoryPoints()[1], glm::vec3(7)) << "one point: no steps";
}
