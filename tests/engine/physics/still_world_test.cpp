// While nothing in the scene moves, the world skips its per-object placement checks. Every
// change made after such steps must still reach Box2D before the next one.

#include <box2d/box2d.h>

#include <functional>

#include "engine/physics/physics_scene.h"
#include "engine/physics/world_pose.h"
#include "internal/physics_access.h"

namespace PhysicsTest {
namespace {

class StillWorldTest : public PhysicsScene {
protected:
    // Steps until the world is asleep and has just taken steps that skipped the checks.
    void SettleStill() {
        Steps(60);
        const std::uint64_t still = PhysicsAccess::StillSteps(World());
        Steps(3);
        ASSERT_EQ(PhysicsAccess::StillSteps(World()), still + 3) << "the world never stood still";
    }
    static b2Vec2 B2Position(const RigidBody& rb) { return PhysicsAccess::Body(rb)->GetPosition(); }
};

// Floating bodies fall asleep; code then moves each one a different way. Case i starts at
// x = 100 i, alone there.
TEST_F(StillWorldTest, CodeMovingASleepingBodyStillTeleportsIt) {
    struct Case {
        const char* name;
        std::function<void(SceneObject& body, SceneObject& holder)> move;
        glm::vec2 expected;  // the body's world x, y afterwards
        float angle;         // its turn afterwards
    };
    const Case cases[] = {
        {"its own position",
         [](SceneObject& o, SceneObject&) {
             o.transform.SetPosition({1, 7, 0});
         },
         {1, 7},
         0.0f},
        {"its own turn",
         [](SceneObject& o, SceneObject&) { o.transform.SetRotation(ZRotation(0.5f)); },
         {100, 0},
         0.5f},
        {"its holder's position",
         [](SceneObject&, SceneObject& h) {
             h.transform.SetPosition({204, 2, 0});
         },
         {204, 2},
         0.0f},
        {"out to the scene root",
         [](SceneObject& o, SceneObject&) { o.SetParent(nullptr, false); },
         {0, 0},
         0.0f},
    };
    float x = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject& holder = Make(std::string("holder of ") + c.name, {x, 0, 0});
        x += 100.0f;
        SceneObject& o = Make(c.name, holder.transform.Position(), &holder);
        RigidBody& rb = Body(o);
        Sphere(o, 0.2f);
        rb.gravityScale = 0.0f;
        SettleStill();
        ASSERT_TRUE(rb.IsSleeping());
        c.move(o, holder);
        Steps(1);
        EXPECT_FALSE(rb.IsSleeping()) << "moved by code: awake";
        EXPECT_NEAR(B2Position(rb).x, c.expected.x, 1e-4f);
        EXPECT_NEAR(B2Position(rb).y, c.expected.y, 1e-4f);
        EXPECT_NEAR(PhysicsAccess::Body(rb)->GetAngle(), c.angle, 1e-4f);
        EXPECT_NEAR(o.transform.Position().x, c.expected.x, 1e-4f) << "and stays there";
    }
}

// Crates resting on a floor; each then gets one designer value changed while all is still.
TEST_F(StillWorldTest, DesignerValuesChangedWhileAllIsStillTakeEffect) {
    constexpr int kGhostLayer = 5;
    Physics::SetLayersCollide(0, kGhostLayer, false);
    struct Case {
        const char* name;
        std::function<void(SceneObject& crate)> change;
        float minY, maxY;  // where the crate's centre is one second later
    };
    const Case cases[] = {
        {"a taller box",
         [](SceneObject& o) {
             o.GetComponent<BoxCollider>()->size = {1, 3, 1};
         },
         0.95f, 1.05f},
        {"a trigger", [](SceneObject& o) { o.GetComponent<BoxCollider>()->isTrigger = true; },
         -100.0f, -2.0f},
        {"a layer the floor does not meet", [](SceneObject& o) { o.layer = kGhostLayer; }, -100.0f,
         -2.0f},
        {"gravity reversed", [](SceneObject& o) { o.GetComponent<RigidBody>()->gravityScale = -1; },
         2.0f, 100.0f},
    };
    SceneObject& floor = Make("floor", {0, -1, 0});
    Box(floor, {1000, 1, 1});
    std::vector<SceneObject*> crates;
    for (const Case& c : cases) {
        SceneObject& crate = Make(c.name, {10.0f * static_cast<float>(crates.size()), 0.1f, 0});
        Body(crate, 2.0f);
        Box(crate, {1, 1, 1});
        crates.push_back(&crate);
    }
    for (std::size_t i = 0; i < crates.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        SettleStill();
        ASSERT_TRUE(crates[i]->GetComponent<RigidBody>()->IsSleeping());
        ASSERT_NEAR(crates[i]->transform.Position().y, 0.0f, 0.03f);
        cases[i].change(*crates[i]);
        Steps(50);
        EXPECT_GE(crates[i]->transform.Position().y, cases[i].minY);
        EXPECT_LE(crates[i]->transform.Position().y, cases[i].maxY);
    }
}

// A handler that moves a body runs after the write-back of the step that found the contact:
// the next step must still see the move.
TEST_F(StillWorldTest, AMoveMadeByATriggerHandlerTeleportsTheBody) {
    SceneObject& net = Sensor("net", {0, -3, 0}, {10, 1, 1}, nullptr);
    SceneObject& ball = Make("ball", {0, 0, 0});
    RigidBody& rb = Body(ball);
    Sphere(ball, 0.2f);
    int catches = 0;
    net.GetComponent<TriggerProbe>()->onContact = [&](Collider& other) {
        ++catches;
        other.GetSceneObject().transform.SetPosition({20, 0, 0});
        other.GetSceneObject().GetComponent<RigidBody>()->gravityScale = 0.0f;
        other.GetSceneObject().GetComponent<RigidBody>()->SetVelocity({0, 0, 0});
    };
    while (catches == 0 && World().StepCount() < 200) Steps(1);
    ASSERT_EQ(catches, 1);
    Steps(1);
    EXPECT_NEAR(B2Position(rb).x, 20.0f, 1e-4f);
    EXPECT_NEAR(ball.transform.Position().x, 20.0f, 1e-4f);
    EXPECT_NEAR(ball.transform.Position().y, 0.0f, 1e-4f);
}

// Only moves of what physics keeps a record of count: a camera gliding and a body's own
// picture swaying leave the world still. A sleeping body then put under that camera is watched
// with it, so the camera's next move carries it along.
TEST_F(StillWorldTest, MovesOutsidePhysicsKeepTheWorldStillUntilABodyHangsFromThem) {
    SceneObject& camera = Make("camera", {50, 0, 0});
    SceneObject& o = Make("ball", {0, 0, 0});
    RigidBody& rb = Body(o);
    Sphere(o, 0.2f);
    rb.gravityScale = 0.0f;
    SceneObject& picture = Make("picture", {0, 0, 0}, &o);
    Steps(60);
    ASSERT_TRUE(rb.IsSleeping());
    const std::uint64_t still = PhysicsAccess::StillSteps(World());
    for (int i = 0; i < 5; ++i) {
        camera.transform.SetPosition({50.0f + static_cast<float>(i), 0, 0});
        picture.transform.SetLocalPosition({0, 0.01f * static_cast<float>(i), 0});
        Steps(1);
    }
    EXPECT_EQ(PhysicsAccess::StillSteps(World()), still + 5) << "unwatched moves woke the sync";
    EXPECT_TRUE(rb.IsSleeping());

    camera.transform.SetPosition({50, 0, 0});
    o.SetParent(&camera, true);  // 50 to the camera's left
    SettleStill();
    camera.transform.SetPosition({80, 3, 0});
    Steps(1);
    EXPECT_NEAR(B2Position(rb).x, 30.0f, 1e-4f);
    EXPECT_NEAR(B2Position(rb).y, 3.0f, 1e-4f);
}

// A body asleep when its object is kept across a load joins the next scene's world, and code
// moving it there after still steps still teleports it.
TEST_F(StillWorldTest, AKeptSleepingBodyMovesToTheNextWorld) {
    SceneObject& kept = Make("kept", {0, 0, 0});
    RigidBody& rb = Body(kept);
    Sphere(kept, 0.2f);
    rb.gravityScale = 0.0f;
    SettleStill();
    ASSERT_TRUE(rb.IsSleeping());
    KeepAcrossSceneLoads(kept);
    PhysicsWorld* old = &World();
    Scenes::Load("next", [&](Scene&) {});
    Steps(1);
    ASSERT_NE(&World(), old);
    ASSERT_NE(PhysicsAccess::Body(rb), nullptr);
    EXPECT_EQ(PhysicsAccess::Body(rb)->GetWorld(), &PhysicsAccess::B2(World()));
    SettleStill();
    kept.transform.SetPosition({3, 4, 0});
    Steps(1);
    EXPECT_NEAR(B2Position(rb).x, 3.0f, 1e-4f);
    EXPECT_NEAR(B2Position(rb).y, 4.0f, 1e-4f);
}

}  // namespace
}  // namespace PhysicsTest
