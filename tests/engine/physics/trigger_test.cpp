#include <box2d/box2d.h>

#include <algorithm>
#include <functional>

#include "engine/physics/physics_scene.h"
#include "internal/physics_access.h"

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

// A pair already in contact is filtered again when the layer of one of its objects or the
// matrix changes after the fixtures exist: the contact ends, and meeting again is a new entry.
TEST_F(TriggerTest, LayerAndMatrixChangesRefilterPairsInContact) {
    struct Case {
        const char* name;
        std::function<void(SceneObject& ball, bool meet)> set;
    };
    const Case cases[] = {
        {"object layer", [](SceneObject& ball, bool meet) { ball.layer = meet ? 5 : 9; }},
        {"matrix", [](SceneObject&, bool meet) { Physics::SetLayersCollide(4, 5, meet); }},
    };
    float x = 0.0f;
    for (const Case& c : cases) {
        // Also with the ball asleep when the change comes: the change wakes it.
        for (bool asleep : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.name << (asleep ? ", asleep" : ""));
            Physics::ResetSettings();
            Physics::SetLayersCollide(4, 9, false);
            std::vector<std::string> log;
            SceneObject& zone = Sensor("zone", {x, 0, 0}, {2, 2, 1}, &log);
            zone.layer = 4;
            SceneObject& ball = Make("ball", {x, 0, 0});
            ball.layer = 5;
            RigidBody& rb = Body(ball);
            rb.gravityScale = 0.0f;
            Sphere(ball, 0.2f);
            Steps(2);
            ASSERT_EQ(log.size(), 1u);
            c.set(ball, false);
            Steps(2);
            EXPECT_EQ(World().TouchingTriggerPairs(), 0u) << "the contact ended";
            if (asleep) {
                Steps(40);
                ASSERT_FALSE(PhysicsAccess::Body(rb)->IsAwake());
            }
            c.set(ball, true);
            Steps(2);
            EXPECT_EQ(log, (std::vector<std::string>{"zone~ball", "zone~ball"}));
            DestroyNow(zone);
            DestroyNow(ball);
            x += 10.0f;
        }
    }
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

// Each change of the capsule's outline, made after its fixtures exist, moves it out of the zone
// and back into it: leaving ends the contact, coming back is a new entry.
TEST_F(TriggerTest, CapsuleShapeChangesTakeEffect) {
    struct Shape {
        glm::vec3 center;
        float radius;
        float height;
        int direction;
    };
    struct Case {
        const char* name;
        Shape out, in;  // the zone spans y 1.5 .. 2.5 above the capsule's object
    };
    const glm::vec3 origin{0.0f};
    const Case cases[] = {
        {"height", {origin, 0.2f, 1.0f, 1}, {origin, 0.2f, 3.2f, 1}},        // reaches y 1.6
        {"centre", {origin, 0.2f, 1.0f, 1}, {{0, 1.5f, 0}, 0.2f, 1.0f, 1}},  // lifted to 2.0
        {"radius", {origin, 0.2f, 3.6f, 0}, {origin, 1.6f, 3.6f, 0}},        // lying, 1.6 thick
        {"direction", {origin, 0.2f, 3.2f, 0}, {origin, 0.2f, 3.2f, 1}},     // lying, then upright
        {"depth axis", {origin, 0.2f, 3.2f, 2}, {origin, 0.2f, 3.2f, 1}},  // a circle, then upright
    };
    std::vector<std::string> log;
    SceneObject& unit = Make("unit", {0, 0, 0});
    RigidBody& rb = Body(unit);
    rb.isKinematic = true;
    auto& capsule = unit.AddComponent<CapsuleCollider>();
    // A kinematic body meets no static sensor (Box2D needs a dynamic body in every contact),
    // so the zone is a dynamic sensor without gravity, kept awake: a body asleep reports
    // nothing.
    SceneObject& zone = Make("zone", {0, 2, 0});
    RigidBody& zb = Body(zone);
    zb.gravityScale = 0.0f;
    zb.allowSleep = false;
    Box(zone, {4, 1, 1}, true);
    zone.AddComponent<TriggerProbe>(&log);
    auto apply = [&](const Shape& s) {
        capsule.center = s.center;
        capsule.radius = s.radius;
        capsule.height = s.height;
        capsule.direction = s.direction;
    };
    std::size_t entries = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        apply(c.out);
        Steps(2);
        EXPECT_EQ(World().TouchingTriggerPairs(), 0u);
        apply(c.in);
        Steps(2);
        EXPECT_EQ(log.size(), ++entries);
        EXPECT_EQ(World().TouchingTriggerPairs(), 1u);
    }
    EXPECT_EQ(log.back(), "zone~unit");
}

// A hit destroys the projectile (and maybe what it hit) from inside the contact handler, at
// once or at the end of the frame; the other pairs of the same step still arrive safely. The
// bullet enters two sensors in one step: destroyed at once it hears of no further pair of that
// batch (nor does anyone hear of it), destroyed at the end of the frame it hears of both.
TEST_F(TriggerTest, DestroyingObjectsDuringContactIsSafe) {
    struct Case {
        bool now;
        bool alsoOther;
        int bulletHears;
    };
    for (Case c :
         {Case{true, false, 1}, Case{true, true, 1}, Case{false, false, 2}, Case{false, true, 2}}) {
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
            log.push_back("#destroyed");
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
        const auto heard = std::count_if(log.begin(), log.end(), [](const std::string& e) {
            return e.rfind("bullet~", 0) == 0;
        });
        EXPECT_EQ(heard, c.bulletHears);
        if (c.now) {
            EXPECT_EQ(log.back(), "#destroyed") << "nothing delivered after DestroyNow";
        } else {
            for (const char* e : {"bullet~a", "bullet~b", "a~bullet", "b~bullet"})
                EXPECT_EQ(std::count(log.begin(), log.end(), e), 1) << e;
        }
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
