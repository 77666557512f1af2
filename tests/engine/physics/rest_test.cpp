// A world at rest leaves Box2D out of its steps, and a step after code moved only bodies looks
// only at those. Neither may ever show: with the shortcuts or without, every body, contact and
// trigger report is the same after every step, through changes made while all sleeps and
// while code steers bodies.

#include <box2d/box2d.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/physics_scene.h"
#include "internal/physics_access.h"

namespace PhysicsTest {
namespace {

// Every value of the Box2D world a step can change, as bytes, bodies and contacts in list order.
std::string Snapshot(const b2World& w) {
    std::string out;
    auto put = [&out](const auto& v) {
        out.append(reinterpret_cast<const char*>(&v), sizeof(v));
    };
    auto index = [&w](const b2Body* body) {
        int i = 0;
        for (const b2Body* b = w.GetBodyList(); b && b != body; b = b->GetNext()) ++i;
        return i;
    };
    for (const b2Body* b = w.GetBodyList(); b; b = b->GetNext()) {
        put(b->GetTransform());
        put(b->GetWorldCenter());
        put(b->GetLinearVelocity());
        put(b->GetAngularVelocity());
        put(b->IsAwake());
        put(b->GetType());
        put(b->GetMass());
        put(b->GetInertia());
        for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
            put(f->GetFilterData().categoryBits);
            put(f->GetFilterData().maskBits);
            put(f->GetAABB(0));
        }
    }
    put(w.GetContactCount());
    for (const b2Contact* c = w.GetContactList(); c; c = c->GetNext()) {
        put(index(c->GetFixtureA()->GetBody()));
        put(index(c->GetFixtureB()->GetBody()));
        put(c->IsTouching());
        put(c->IsEnabled());
        const b2Manifold* m = c->GetManifold();
        put(m->pointCount);
        for (int i = 0; i < m->pointCount; ++i) {
            put(m->points[i].localPoint);
            put(m->points[i].normalImpulse);
            put(m->points[i].tangentImpulse);
        }
    }
    put(w.GetProxyCount());
    put(w.GetTreeHeight());
    return out;
}

constexpr int kGhostLayer = 5;

struct Played {
    std::vector<std::string> states;  // after every step
    std::vector<std::string> contacts;
    std::uint64_t steps = 0, restSteps = 0, ownMoveSteps = 0;
};

// A floor with two crates and a ball coming to rest on it, a static gate and a trigger net off
// to the side; then, each time all is asleep again, one change of the kind code makes at rest.
class RestScene : public PhysicsScene {
public:
    Played Play(bool shortcuts) {
        PhysicsAccess::SkipAtRest(World(), shortcuts);
        PhysicsAccess::UseOwnMoves(World(), shortcuts);
        Physics::SetLayersCollide(0, kGhostLayer, false);
        Played run;
        SceneObject& floor = Make("floor", {0, -1, 0});
        Box(floor, {40, 1, 1});
        SceneObject& crateA = Make("crate A", {0, 0.1f, 0});
        Body(crateA, 2.0f);
        Box(crateA, {1, 1, 1});
        SceneObject& crateB = Make("crate B", {3, 0.1f, 0});
        Body(crateB, 2.0f);
        Box(crateB, {1, 1, 1});
        Box(Make("lid", {3, 0.7f, 0}, &crateB), {1, 0.2f, 1});
        SceneObject& ball = Make("ball", {6, 0, 0});
        RigidBody& ballBody = Body(ball);
        Sphere(ball, 0.4f);
        SceneObject& gate = Make("gate", {12, 0, 0});
        Box(gate, {0.5f, 2, 1});
        SceneObject& wall = Make("wall", {8, 0.6f, 0});
        Box(wall, {0.5f, 0.5f, 1});
        Sensor("net", {-6, -0.2f, 0}, {2, 1, 1}, &run.contacts);

        const std::function<void()> changes[] = {
            // A static shape moved into a sleeping crate: Box2D finds the pair, wakes nothing.
            [&] { gate.transform.SetPosition({3.4f, 0.2f, 0}); },
            // A new static shape on the sleeping ball.
            [&] { Box(Make("post", {6.2f, 0.5f, 0}), {0.3f, 0.3f, 1}); },
            // A static shape grown onto it, in place: no object moved.
            [&] { wall.GetComponent<BoxCollider>()->size = {4.5f, 0.5f, 1}; },
            [&] { crateA.GetComponent<BoxCollider>()->friction = 0.1f; },
            [&] { ballBody.drag = 0.5f; },
            [&] { ballBody.AddImpulse({-3, 0, 0}); },
            [&] { crateB.layer = kGhostLayer; },
            [&] { Physics::SetLayersCollide(0, kGhostLayer, true); },
            [&] { ball.transform.SetPosition({-6, 0.5f, 0}); },  // dropped into the net
        };
        auto step = [&](int n) {
            for (int i = 0; i < n; ++i) {
                Steps(1);
                run.states.push_back(Snapshot(PhysicsAccess::View(World())));
            }
        };
        step(150);
        for (const auto& change : changes) {
            change();
            step(150);
        }
        // Code steers bodies: the ball over the crates (growing on the way), then crate B,
        // whose lid must come along, then the ball's holder-less twin while the net moves.
        for (int i = 0; i < 60; ++i) {
            ball.transform.SetPosition({-2.0f + 0.1f * static_cast<float>(i), 1.2f, 0});
            if (i == 30) ball.transform.SetLocalScale({2, 2, 2});
            step(1);
        }
        for (int i = 0; i < 40; ++i) {
            crateB.transform.SetPosition({3.0f + 0.05f * static_cast<float>(i), 2.0f, 0});
            step(1);
        }
        for (int i = 0; i < 40; ++i) {
            ball.transform.SetPosition({-6.0f, 1.0f - 0.05f * static_cast<float>(i), 0});
            if (i == 20) gate.transform.SetPosition({-6, 3, 0});  // not a body: a full look
            step(1);
        }
        step(150);
        run.steps = World().StepCount();
        run.restSteps = PhysicsAccess::RestSteps(World());
        run.ownMoveSteps = PhysicsAccess::OwnMoveSteps(World());
        return run;
    }
};

Played PlayOnce(bool shortcuts) {
    struct Once : RestScene {
        void TestBody() override {}
    } scene;
    return scene.Play(shortcuts);
}

TEST(RestTest, StepsLeftOutAtRestAndLooksOnlyAtMovedBodiesChangeNothing) {
    const Played full = PlayOnce(false);
    const Played skipping = PlayOnce(true);
    EXPECT_EQ(full.restSteps, 0u);
    EXPECT_EQ(full.ownMoveSteps, 0u);
    EXPECT_GT(skipping.restSteps, full.steps / 3) << "the world never came to rest";
    EXPECT_GT(skipping.ownMoveSteps, 100u) << "steering never took the short way";
    EXPECT_EQ(skipping.steps, full.steps) << "a step left out still counts";
    ASSERT_EQ(skipping.states.size(), full.states.size());
    for (std::size_t i = 0; i < full.states.size(); ++i)
        ASSERT_TRUE(skipping.states[i] == full.states[i]) << "the worlds part after step " << i;
    EXPECT_EQ(skipping.contacts, full.contacts);
    EXPECT_FALSE(full.contacts.empty()) << "the ball never reached the net";
}

}  // namespace
}  // namespace PhysicsTest
