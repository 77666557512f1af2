#include "engine/physics/physics_scene.h"

namespace PhysicsTest {
namespace {

using TriggerTest = PhysicsScene;

// Both objects hear of an entry once, however long they stay inside and however many Box2D
// shapes make up the colliders (a capsule is three).
TEST_F(TriggerTest, DynamicBodyIntoStaticSensorEntersOnceForBothObjects) {
    std::vector<std::string> log;
    Sensor("plane", {0, -3, 0}, {20, 2, 1}, &log);
    SceneObject& unit = Make("unit", {0, 0, 0});
    Body(unit);
    auto& capsule = unit.AddComponent<CapsuleCollider>();
    capsule.radius = 0.3f;
    capsule.height = 1.2f;
    unit.AddComponent<TriggerProbe>(&log);
    Steps(120);  // falls in and on through
    EXPECT_EQ(log, (std::vector<std::string>{"plane~unit", "unit~plane"}));
}

// The steered projectile: no gravity, moved only by setting its transform every frame. It must
// not fall asleep on the way, or it would slip through the kill plane unreported.
TEST_F(TriggerTest, TransformSteeredBodyEntersStaticSensor) {
    std::vector<std::string> log;
    Sensor("plane", {0, -10, 0}, {20, 2, 1}, &log);
    SceneObject& stone = Make("stone", {0, 5, 0});
    RigidBody& rb = Body(stone);
    rb.gravityScale = 0.0f;
    Sphere(stone, 0.2f, true);
    for (int frame = 0; frame < 240; ++frame) {  // 4 s: well past the 0.5 s it takes to doze off
        stone.transform.SetPosition({0.0f, 5.0f - 0.07f * static_cast<float>(frame), 0.0f});
        app.Frame();
    }
    EXPECT_EQ(log, (std::vector<std::string>{"plane~stone"}));
}

TEST_F(TriggerTest, LayersThatIgnoreEachOtherNeverReport) {
    std::vector<std::string> log;
    SceneObject& plane = Sensor("plane", {0, -3, 0}, {20, 2, 1}, &log);
    plane.layer = 4;
    Physics::SetLayersCollide(4, 9, false);
    SceneObject& ignored = Make("ignored", {0, 0, 0});
    ignored.layer = 9;
    Body(ignored);
    Sphere(ignored, 0.2f);
    SceneObject& seen = Make("seen", {2, 0, 0});
    seen.layer = 5;
    Body(seen);
    Sphere(seen, 0.2f);
    Steps(100);
    EXPECT_EQ(log, (std::vector<std::string>{"plane~seen"}));

    // Changing an object's layer at run time counts from the next step on.
    SceneObject& late = Make("late", {-2, 0, 0});
    Body(late);
    Sphere(late, 0.2f);
    late.layer = 9;
    Steps(100);
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(TriggerTest, LeavingAndComingBackIsANewEntry) {
    std::vector<std::string> log;
    Sensor("zone", {0, 0, 0}, {2, 2, 1}, &log);
    SceneObject& ball = Make("ball", {0, 0, 0});
    RigidBody& rb = Body(ball);
    rb.gravityScale = 0.0f;
    Sphere(ball, 0.2f);
    Steps(5);
    EXPECT_EQ(log.size(), 1u);
    ball.transform.SetPosition({5, 0, 0});
    Steps(5);
    ball.transform.SetPosition({0.5f, 0, 0});
    Steps(5);
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(TriggerTest, CapsuleCentreAndHeightChangesTakeEffect) {
    std::vector<std::string> log;
    SceneObject& unit = Make("unit", {0, 0, 0});
    RigidBody& rb = Body(unit);
    rb.isKinematic = true;
    auto& capsule = unit.AddComponent<CapsuleCollider>();
    capsule.radius = 0.2f;
    capsule.height = 1.0f;  // reaches y 0.5
    // A kinematic body meets no static sensor (Box2D needs a dynamic body in every contact),
    // so the zone is a dynamic sensor without gravity, spanning y 1.5 .. 2.5.
    SceneObject& zone = Make("zone", {0, 2, 0});
    Body(zone).gravityScale = 0.0f;
    Box(zone, {4, 1, 1}, true);
    zone.AddComponent<TriggerProbe>(&log);
    Steps(3);
    EXPECT_TRUE(log.empty());
    capsule.height = 3.2f;  // now reaches y 1.6
    Steps(2);
    EXPECT_EQ(log, (std::vector<std::string>{"zone~unit"}));
    capsule.height = 1.0f;
    Steps(2);
    capsule.center = {0, 1.5f, 0};  // the short capsule lifted into the zone
    Steps(2);
    EXPECT_EQ(log, (std::vector<std::string>{"zone~unit", "zone~unit"}));
}

// A hit destroys the projectile (and maybe what it hit) from inside the contact handler, at
// once or at the end of the frame; the other pairs of the same step still arrive safely.
TEST_F(TriggerTest, DestroyingObjectsDuringContactIsSafe) {
    struct Case {
        bool now;
        bool alsoOther;
    };
    for (Case c : {Case{true, false}, Case{true, true}, Case{false, false}, Case{false, true}}) {
        SCOPED_TRACE(testing::Message() << "now " << c.now << " other " << c.alsoOther);
        std::vector<std::string> log;
        SceneObject& a = Sensor("a", {0, 0, 0}, {1, 1, 1}, &log);
        SceneObject& b = Sensor("b", {0.2f, 0, 0}, {1, 1, 1}, &log);
        SceneObject& bullet = Make("bullet", {0, 3, 0});
        RigidBody& rb = Body(bullet);
        rb.gravityScale = 0.0f;
        Sphere(bullet, 0.2f, true);
        auto& probe = bullet.AddComponent<TriggerProbe>(&log);
        Ref<SceneObject> bulletRef(&bullet), ar(&a), br(&b);
        probe.onContact = [&, c](Collider& other) {
            if (c.alsoOther) {
                if (c.now)
                    DestroyNow(other.GetSceneObject());
                else
                    Destroy(other.GetSceneObject());
            }
            if (c.now)
                DestroyNow(*bulletRef);
            else
                Destroy(*bulletRef);
        };
        bullet.transform.SetPosition({0.1f, 0, 0});
        Steps(3);
        EXPECT_FALSE(bulletRef);
        EXPECT_GE(log.size(), 2u);
        EXPECT_EQ(log[0].rfind("bullet~", 0) == 0 || log[1].rfind("bullet~", 0) == 0, true);
        if (ar) DestroyNow(a);
        if (br) DestroyNow(b);
        Steps(2);
        EXPECT_EQ(World().TouchingTriggerPairs(), 0u);
    }
}

TEST_F(TriggerTest, SensorMeetsSensorAndDisabledCollidersStopReporting) {
    std::vector<std::string> log;
    Sensor("zone", {0, 0, 0}, {2, 2, 1}, &log);
    SceneObject& ghost = Make("ghost", {0, 4, 0});
    RigidBody& rb = Body(ghost);
    rb.gravityScale = 0.0f;
    auto& c = Sphere(ghost, 0.2f, true);
    ghost.AddComponent<TriggerProbe>(&log);
    c.SetEnabled(false);
    ghost.transform.SetPosition({0, 0, 0});
    Steps(3);
    EXPECT_TRUE(log.empty());
    c.SetEnabled(true);
    Steps(2);
    EXPECT_EQ(log, (std::vector<std::string>{"zone~ghost", "ghost~zone"}));
}

}  // namespace
}  // namespace PhysicsTest
