#include <box2d/box2d.h>

#include <cmath>

#include "engine/physics/physics_scene.h"
#include "engine/physics/world_pose.h"
#include "internal/physics_access.h"

namespace PhysicsTest {
namespace {

using RigidBodyTest = PhysicsScene;

TEST(PhysicsSettings, OneGravityForEveryReadAndTheFactsPredictionsUse) {
    Physics::ResetSettings();
    EXPECT_EQ(Physics::Gravity(), glm::vec3(0.0f, -9.81f, 0.0f));
    EXPECT_EQ(Physics::Gravity2D(), glm::vec2(0.0f, -9.81f));
    Physics::SetGravity({1.0f, -3.0f, 0.0f});
    EXPECT_EQ(Physics::Gravity2D(), glm::vec2(1.0f, -3.0f));
    Physics::ResetSettings();
    EXPECT_FLOAT_EQ(Physics::FixedDeltaTime(), 0.02f);
    EXPECT_EQ(Physics::DefaultSolverVelocityIterations(), 1);
}

TEST(PhysicsSettings, LayerMatrixIsSymmetric) {
    Physics::ResetSettings();
    EXPECT_TRUE(Physics::LayersCollide(3, 7));
    Physics::SetLayersCollide(7, 3, false);
    EXPECT_FALSE(Physics::LayersCollide(3, 7));
    EXPECT_FALSE(Physics::LayersCollide(7, 3));
    EXPECT_TRUE(Physics::LayersCollide(3, 3));
    EXPECT_FALSE(Physics::LayersCollide(-1, 3)) << "a layer outside the matrix meets nothing";
    Physics::ResetSettings();
    EXPECT_TRUE(Physics::LayersCollide(3, 7));
}

// Box2D integrates semi-implicitly (velocity first, then position), so after n steps of h the
// height is off the exact parabola by g·h·t/2 exactly, t = n·h: 0.098 m after 1 s at 0.02 s.
TEST_F(RigidBodyTest, ImpulseGivesVelocityThenTheParabolaOfTheGravitySetting) {
    struct Case {
        glm::vec2 impulse;
        glm::vec2 gravity;
    };
    const Case cases[] = {{{3.0f, 8.0f}, {0.0f, -9.81f}},
                          {{-5.0f, 2.0f}, {0.0f, -9.81f}},
                          {{2.0f, 5.0f}, {0.0f, -20.0f}}};
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(index);
        Physics::SetGravity({c.gravity, 0.0f});
        SceneObject& o = Make("ball" + std::to_string(index++), {0.0f, 0.0f, 2.0f});
        RigidBody& rb = Body(o, 1.0f);
        Sphere(o, 0.1f);
        rb.AddImpulse({c.impulse, 0.0f});
        EXPECT_EQ(rb.Velocity(), glm::vec3(c.impulse, 0.0f));

        const float h = Physics::FixedDeltaTime();
        float worst = 0.0f;
        for (int n = 1; n <= 50; ++n) {
            Steps(1);
            const float t = static_cast<float>(n) * h;
            const glm::vec3 p = o.transform.Position();
            const glm::vec2 exact = c.impulse * t + 0.5f * c.gravity * t * t;
            const glm::vec2 err = glm::vec2(p.x, p.y) - exact;
            const float bound = 0.5f * std::abs(c.gravity.y) * h * t;
            EXPECT_NEAR(err.x, 0.0f, 1e-4f);
            EXPECT_NEAR(err.y, c.gravity.y < 0 ? -bound : bound, 1e-4f + 1e-4f * t) << "step " << n;
            worst = std::max(worst, std::abs(err.y));
            EXPECT_EQ(p.z, 2.0f) << "depth stays as set";
        }
        RecordProperty("worst_parabola_error_m_" + std::to_string(index), std::to_string(worst));
        DestroyNow(o);
    }
}

TEST_F(RigidBodyTest, MassScalesTheImpulseAndDragSlowsTheBody) {
    SceneObject& heavy = Make("heavy", {0, 0, 0});
    RigidBody& rb = Body(heavy, 4.0f);
    Sphere(heavy, 0.2f);
    rb.gravityScale = 0.0f;
    rb.AddImpulse({8.0f, 0.0f, 0.0f});
    EXPECT_FLOAT_EQ(rb.Velocity().x, 2.0f);
    rb.mass = 2.0f;  // a field change takes effect before a call that depends on it
    rb.AddImpulse({2.0f, 0.0f, 0.0f});
    EXPECT_FLOAT_EQ(rb.Velocity().x, 3.0f);
    // Drag is Box2D's linear damping, applied once per step as v / (1 + h·drag): 3 m/s with
    // drag 1 over 50 steps of 0.02 s leaves 3 / 1.02^50 = 1.114 m/s.
    rb.drag = 1.0f;
    Steps(50);
    const float h = Physics::FixedDeltaTime();
    EXPECT_NEAR(rb.Velocity().x, 3.0f * std::pow(1.0f + h * rb.drag, -50.0f), 1e-4f);
    EXPECT_EQ(rb.Velocity().y, 0.0f);
}

// A force acts through the coming step only: the velocity changes by F/m·h once, then holds.
TEST_F(RigidBodyTest, ForceActsThroughTheComingStepOnly) {
    SceneObject& o = Make("pushed", {0, 0, 0});
    RigidBody& rb = Body(o, 2.0f);
    Sphere(o, 0.2f);
    rb.gravityScale = 0.0f;
    rb.SetVelocity({1.0f, 0.0f, 0.0f});
    rb.AddForce({10.0f, -4.0f, 0.0f});
    const float h = Physics::FixedDeltaTime();
    const glm::vec3 expected{1.0f + 5.0f * h, -2.0f * h, 0.0f};
    Steps(1);
    EXPECT_NEAR(rb.Velocity().x, expected.x, 1e-6f);
    EXPECT_NEAR(rb.Velocity().y, expected.y, 1e-6f);
    Steps(5);
    EXPECT_NEAR(rb.Velocity().x, expected.x, 1e-6f) << "the force is spent";
    EXPECT_NEAR(rb.Velocity().y, expected.y, 1e-6f);
}

TEST_F(RigidBodyTest, KinematicAndGravityScaleZeroBodiesStayWhereCodePutsThem) {
    SceneObject& k = Make("kinematic", {1, 2, 0});
    RigidBody& kb = Body(k);
    Sphere(k, 0.2f);
    kb.isKinematic = true;
    SceneObject& f = Make("floating", {3, 2, 0});
    RigidBody& fb = Body(f);
    Sphere(f, 0.2f);
    fb.gravityScale = 0.0f;
    Steps(20);
    EXPECT_EQ(k.transform.Position(), glm::vec3(1, 2, 0));
    EXPECT_EQ(f.transform.Position(), glm::vec3(3, 2, 0));
    kb.isKinematic = false;  // the switch back: now gravity moves it
    Steps(10);
    EXPECT_LT(k.transform.Position().y, 1.9f);
}

TEST_F(RigidBodyTest, SettingTheTransformTeleportsAndKeepsVelocity) {
    SceneObject& parent = Make("container", {10, 0, 0});
    SceneObject& o = Make("ball", {11, 5, 0.5f}, &parent);
    RigidBody& rb = Body(o);
    Sphere(o, 0.2f);
    rb.gravityScale = 0.0f;
    rb.SetVelocity({1, 0, 0});
    Steps(1);
    EXPECT_NEAR(o.transform.Position().x, 11.02f, 1e-5f);
    o.transform.SetPosition({-4, 1, 0.5f});
    Steps(1);
    EXPECT_NEAR(o.transform.Position().x, -3.98f, 1e-5f);
    EXPECT_NEAR(o.transform.Position().y, 1.0f, 1e-5f);
    EXPECT_FLOAT_EQ(rb.Velocity().x, 1.0f);
    // Moving the parent moves the body with it.
    parent.transform.SetPosition({20, 0, 0});
    Steps(1);
    EXPECT_NEAR(o.transform.Position().x, 6.04f, 1e-4f) << "-3.96 + the 10 of the parent's move";
}

TEST_F(RigidBodyTest, WriteBackTurnsAboutDepthOnlyAndKeepsTheOtherTurns) {
    SceneObject& o = Make("spinner", {0, 0, 3});
    const glm::quat tilt = glm::angleAxis(0.7f, glm::vec3(0, 1, 0));
    o.transform.SetRotation(tilt);
    RigidBody& rb = Body(o);
    Box(o, {1, 0.2f, 1});
    rb.gravityScale = 0.0f;
    rb.angularDrag = 0.0f;
    rb.SetAngularVelocity(1.0f);
    Steps(25);  // half a second: half a radian
    const glm::quat expected = ZRotation(0.5f) * tilt;
    const glm::quat got = o.transform.Rotation();
    EXPECT_NEAR(std::abs(glm::dot(got, expected)), 1.0f, 1e-5f);
    EXPECT_FLOAT_EQ(o.transform.Position().z, 3.0f);
}

// A body's own write-back moves the objects below it, but not the bodies on them: a sleeping
// body below a falling one stays asleep where it is.
TEST_F(RigidBodyTest, ABodyBelowAFallingBodyIsNotDraggedAlong) {
    SceneObject& crate = Make("crate", {0, 0, 0});
    RigidBody& cb = Body(crate);
    Box(crate, {1, 1, 1});
    cb.gravityScale = 0.0f;
    SceneObject& balloon = Make("balloon", {0, 2, 0}, &crate);
    RigidBody& bb = Body(balloon);
    Sphere(balloon, 0.2f);
    bb.gravityScale = 0.0f;
    Steps(60);
    ASSERT_TRUE(bb.IsSleeping());
    SceneObject& marble = Make("marble", {9, 0, 0});
    Sphere(marble, 0.1f);
    Body(marble).gravityScale = 0.0f;
    cb.gravityScale = 1.0f;
    Steps(30);
    marble.transform.SetPosition({9, 1, 0});  // code moves something: every body is looked at
    Steps(1);
    EXPECT_LT(crate.transform.Position().y, -1.0f) << "the crate fell";
    EXPECT_TRUE(bb.IsSleeping()) << "nothing woke the balloon";
    EXPECT_FLOAT_EQ(PhysicsAccess::Body(bb)->GetPosition().y, 2.0f);
}

TEST_F(RigidBodyTest, ASteeredBodyKeepsReportingWhileAtRestOnesFallAsleep) {
    SceneObject& idle = Make("idle", {0, 0, 0});
    RigidBody& ib = Body(idle);
    Sphere(idle, 0.2f);
    ib.gravityScale = 0.0f;
    SceneObject& steered = Make("steered", {5, 0, 0});
    RigidBody& sb = Body(steered);
    Sphere(steered, 0.2f);
    sb.gravityScale = 0.0f;
    for (int i = 0; i < 60; ++i) {
        steered.transform.SetPosition({5.0f, 0.001f * static_cast<float>(i), 0.0f});
        app.Frame();
    }
    EXPECT_TRUE(ib.IsSleeping());
    EXPECT_FALSE(sb.IsSleeping());
}

TEST_F(RigidBodyTest, CollidersFollowTheBodyTheyAreOnAndStaticOnesStopIt) {
    SceneObject& floor = Make("floor", {0, -1, 0});
    Box(floor, {10, 1, 1});
    SceneObject& crate = Make("crate", {0, 2, 0});
    Body(crate, 2.0f);
    Box(crate, {1, 1, 1});
    Steps(150);
    EXPECT_NEAR(crate.transform.Position().y, 0.0f, 0.03f)
        << "rests on the floor's top at y = -0.5";
    // A collider on a child of the body moves with it and holds it up too.
    SceneObject& ball = Make("ball", {3, 2, 0});
    Body(ball);
    SceneObject& foot = Make("foot", {3, 1, 0}, &ball);
    Sphere(foot, 0.25f);
    Steps(150);
    EXPECT_NEAR(ball.transform.Position().y, 0.75f, 0.03f);
}

TEST_F(RigidBodyTest, DisablingAndDestroyingBodiesLeavesTheWorldClean) {
    SceneObject& o = Make("o", {0, 0, 0});
    RigidBody& rb = Body(o);
    Sphere(o, 0.2f);
    Steps(1);
    const int bodies = PhysicsAccess::B2(World()).GetBodyCount();
    o.SetActive(false);
    EXPECT_EQ(PhysicsAccess::B2(World()).GetBodyCount(), bodies - 1);
    o.SetActive(true);
    Steps(1);
    EXPECT_EQ(PhysicsAccess::B2(World()).GetBodyCount(), bodies);
    EXPECT_NE(PhysicsAccess::Body(rb), nullptr);
    DestroyNow(o);
    EXPECT_EQ(PhysicsAccess::B2(World()).GetBodyCount(), bodies - 1);
    Steps(1);
}

}  // namespace
}  // namespace PhysicsTest

namespace PhysicsTest {
namespace {

// A body kept across a scene load moves to the world of the scene loaded next and goes on
// simulating there, with the other kept objects; everything else goes with the old world.
TEST_F(RigidBodyTest, SceneLoadsKeepKeptBodiesSimulating) {
    std::vector<std::string> log;
    SceneObject& kept = Make("kept", {0, 0, 0});
    RigidBody& rb = Body(kept);
    Sphere(kept, 0.2f);
    SceneObject& net = Sensor("net", {0, -5, 0}, {10, 1, 1}, &log);
    SceneObject& gone = Make("gone", {0, -1, 0});
    Body(gone);
    Sphere(gone, 0.2f);
    Steps(5);
    KeepAcrossSceneLoads(kept);
    KeepAcrossSceneLoads(net);
    Scenes::Load("next", [&](Scene&) {});
    const float y = kept.transform.Position().y;
    for (int i = 0; i < 90; ++i) app.Frame();
    EXPECT_LT(kept.transform.Position().y, y - 1.0f) << "still falls";
    EXPECT_NE(PhysicsAccess::Body(rb), nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"net~kept"}));
}

// The load does not stop a kept body: it goes on with the velocity and spin it had.
TEST_F(RigidBodyTest, AKeptBodyKeepsItsVelocityAcrossASceneLoad) {
    Physics::SetGravity({0.0f, 0.0f, 0.0f});
    SceneObject& kept = Make("kept", {0, 0, 0});
    RigidBody& rb = Body(kept);
    rb.angularDrag = 0.0f;
    Sphere(kept, 0.2f);
    rb.SetVelocity({3.0f, -2.0f, 0.0f});
    rb.SetAngularVelocity(1.5f);
    Steps(2);
    KeepAcrossSceneLoads(kept);
    Scenes::Load("next", [&](Scene&) {});
    app.Frame();
    EXPECT_NEAR(rb.Velocity().x, 3.0f, 1e-4f);
    EXPECT_NEAR(rb.Velocity().y, -2.0f, 1e-4f);
    EXPECT_NEAR(rb.AngularVelocity(), 1.5f, 1e-4f);
    const float x = kept.transform.Position().x;
    Steps(10);
    EXPECT_NEAR(kept.transform.Position().x - x, 3.0f * 10 * Physics::FixedDeltaTime(), 1e-3f);
    Physics::ResetSettings();
}

// Kept objects share the world of the scene loaded now: a kept trigger meets the bodies of the
// scene it was kept in and, after a load, those the next scene brings.
TEST_F(RigidBodyTest, AKeptTriggerMeetsBodiesOfTheCurrentScene) {
    std::vector<std::string> log;
    SceneObject& net = Sensor("net", {0, -3, 0}, {10, 1, 1}, &log);
    KeepAcrossSceneLoads(net);
    auto drop = [&](const char* name) {
        SceneObject& ball = Make(name, {0, 0, 0});
        Body(ball);
        Sphere(ball, 0.2f);
    };
    drop("ball");
    for (int i = 0; i < 60; ++i) app.Frame();
    Scenes::Load("next", [&](Scene&) { drop("next ball"); });
    for (int i = 0; i < 60; ++i) app.Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"net~ball", "net~next ball"}));
}

}  // namespace
}  // namespace PhysicsTest
