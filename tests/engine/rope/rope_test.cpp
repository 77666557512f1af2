#include "engine/rope/rope.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/physics/physics_scene.h"
#include "engine/rope/rope_attachment.h"
#include "internal/physics_access.h"

namespace PhysicsTest {
namespace {

class RopeTest : public PhysicsScene {
protected:
    // A side container (no body) at `top`, and a rope under it, its first end bound to the
    // container and its last end to `load` when given.
    struct Hung {
        SceneObject* container;
        SceneObject* ropeObject;
        Rope* rope;
        RopeAttachment* top;
        RopeAttachment* bottom;
    };
    Hung HangRope(glm::vec3 top, float length, SceneObject* load,
                  const std::string& name = "rope") {
        SceneObject& container = Make(name + "Container", top);
        SceneObject& ro = Make(name, top, &container);
        Rope& rope = ro.AddComponent<Rope>();
        rope.restLength = length;
        rope.segmentCount = 12;
        SceneObject& holder = ro.CreateChild("obiTrans");
        auto& a0 = holder.AddComponent<RopeAttachment>(RopeEnd::First, &container);
        auto& a1 = holder.AddComponent<RopeAttachment>(RopeEnd::Last, load);
        return {&container, &ro, &rope, &a0, &a1};
    }
    SceneObject& Load(const std::string& name, glm::vec3 at, float mass) {
        SceneObject& o = Make(name, at);
        Body(o, mass);
        Sphere(o, 0.25f);
        return o;
    }
    static float Distance(const SceneObject& a, const SceneObject& b) {
        const glm::vec3 d = a.transform.Position() - b.transform.Position();
        return std::sqrt(d.x * d.x + d.y * d.y);
    }
};

TEST_F(RopeTest, LoadOnBodylessContainerComesToRestBelowTheAnchorWithinLimits) {
    struct Case {
        float mass;
        glm::vec3 start;  // where the load is put before the first step
    };
    const Case cases[] = {{2.0f, {0, -1.5f, 0}},
                          {5.0f, {0, -1.5f, 0}},
                          {2.0f, {0.6f, -1.3f, 0}},
                          {5.0f, {-0.5f, -1.2f, 0}}};
    float worstStretch = 0.0f;
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mass " << c.mass << " start x " << c.start.x);
        const glm::vec3 anchor{10.0f * static_cast<float>(index), 5, 0};
        SceneObject& load = Load("load" + std::to_string(index), anchor + c.start, c.mass);
        Hung h = HangRope(anchor, 1.5f, &load, "rope" + std::to_string(index));
        ++index;
        float stretch = 0.0f;
        for (int step = 0; step < 250; ++step) {  // 5 s
            Steps(1);
            stretch = std::max(stretch, Distance(load, *h.container) / 1.5f - 1.0f);
        }
        EXPECT_LT(h.rope->MaxJointGap(), 0.01f);
        EXPECT_TRUE(h.rope->IsEndOnAnchor(RopeEnd::First));
        EXPECT_TRUE(h.rope->HasLengthLimit());
        EXPECT_LE(stretch, 0.02f);
        worstStretch = std::max(worstStretch, stretch);
        const glm::vec3 p = load.transform.Position();
        const glm::vec3 v = load.GetComponent<RigidBody>()->Velocity();
        EXPECT_LE(Distance(load, *h.container), 1.5f * 1.02f);
        if (c.start.x == 0.0f) {  // hung below; an offset start swings on like any pendulum
            EXPECT_NEAR(p.x, anchor.x, 0.02f) << "hangs straight below the anchor";
            EXPECT_NEAR(p.y, anchor.y - 1.5f, 0.03f);
            EXPECT_LT(std::hypot(v.x, v.y), 0.05f) << "at rest";
        }
        std::vector<glm::vec3> points = h.rope->Points();
        ASSERT_EQ(points.size(), 13u);
        EXPECT_NEAR(points.front().x, anchor.x, 0.02f);
        EXPECT_NEAR(points.front().y, anchor.y, 0.02f);
        EXPECT_NEAR(points.back().y, p.y, 0.05f);
    }
    RecordProperty("worst_stretch_percent", std::to_string(worstStretch * 100.0f));
    std::printf("rope stretch, worst over 5 s (2 and 5 kg on 1.5 m): %.3f %%\n",
                worstStretch * 100.0f);
}

// The break of a support: the lower attachment is disabled, cleared, enabled and given a
// new target; the new body hangs and the old load falls free into a sensor below.
TEST_F(RopeTest, RetargetingTheLowerEndHangsTheNewBodyAndDropsTheOld) {
    std::vector<std::string> log;
    Sensor("killPlane", {0, -6, 0}, {40, 2, 1}, &log);
    SceneObject& load = Load("plank", {0, 3.5f, 0}, 3.0f);
    Hung h = HangRope({0, 5, 0}, 1.5f, &load);
    Steps(50);
    ASSERT_NEAR(load.transform.Position().y, 3.5f, 0.05f);

    SceneObject& decoy =
        Load("decoy", {0, 5, 0}, 2.1f);  // made at the rope's top, as the game does
    h.bottom->SetEnabled(false);
    EXPECT_FALSE(h.rope->IsEndBound(RopeEnd::Last));
    EXPECT_FALSE(h.rope->HasLengthLimit());
    h.bottom->SetTarget(nullptr);
    h.bottom->SetEnabled(true);
    EXPECT_FALSE(h.rope->IsEndBound(RopeEnd::Last));
    h.bottom->SetTarget(&decoy);
    EXPECT_TRUE(h.rope->IsEndBound(RopeEnd::Last)) << "rebinds at once";
    EXPECT_EQ(h.rope->BoundBody(RopeEnd::Last),
              PhysicsAccess::Body(*decoy.GetComponent<RigidBody>()));
    EXPECT_TRUE(h.rope->HasLengthLimit());

    Steps(250);
    EXPECT_EQ(log, (std::vector<std::string>{"killPlane~plank"}));
    EXPECT_NEAR(decoy.transform.Position().x, 0.0f, 0.1f);
    EXPECT_NEAR(decoy.transform.Position().y, 3.5f, 0.06f);
    EXPECT_LE(Distance(decoy, *h.container), 1.5f * 1.02f);
    EXPECT_LT(h.rope->MaxJointGap(), 0.01f) << "the yank to the decoy did not tear the chain";
}

// The top end moved to another holder takes the length limit with it: the load swings down to
// hang the rope's length below the new top, out of reach of the old one. An old top with a
// body outlives the rebind (nothing frees the old limit with it); a body-less container's
// anchor goes.
TEST_F(RopeTest, RetargetingTheUpperEndMovesTheLengthLimitWithIt) {
    struct Case {
        bool oldTopIsBody;
        bool newTopIsBody;
    };
    int index = 0;
    for (Case c : {Case{true, false}, Case{false, true}}) {
        SCOPED_TRACE(testing::Message() << "old top a body " << c.oldTopIsBody);
        const glm::vec3 origin{10.0f * static_cast<float>(index), 0.0f, 0.0f};
        const std::string n = std::to_string(index++);
        SceneObject& load = Load("load" + n, origin + glm::vec3(0, 3.5f, 0), 2.0f);
        Hung h = HangRope(origin + glm::vec3(0, 5, 0), 1.5f, &load, "rope" + n);
        SceneObject* oldTop = h.container;
        if (c.oldTopIsBody) {
            oldTop = &Make("hook" + n, origin + glm::vec3(0, 5, 0));
            Body(*oldTop).isKinematic = true;
            h.top->SetTarget(oldTop);
        }
        Steps(50);
        ASSERT_NEAR(Distance(load, *oldTop), 1.5f, 0.03f);

        // Beside and below the old top, the load within reach: it drops, then swings.
        SceneObject& newTop = Make("newTop" + n, origin + glm::vec3(1, 4, 0));
        if (c.newTopIsBody) Body(newTop).isKinematic = true;
        load.GetComponent<RigidBody>()->drag = 2.0f;  // to come to rest within the test
        h.top->SetTarget(&newTop);
        EXPECT_TRUE(h.rope->HasLengthLimit()) << "rebuilt at once";
        if (c.newTopIsBody)
            EXPECT_EQ(h.rope->BoundBody(RopeEnd::First),
                      PhysicsAccess::Body(*newTop.GetComponent<RigidBody>()));
        else
            EXPECT_TRUE(h.rope->IsEndOnAnchor(RopeEnd::First));
        float farthest = 0.0f;
        for (int step = 0; step < 300; ++step) {
            Steps(1);
            farthest = std::max(farthest, Distance(load, newTop));
        }
        EXPECT_LE(farthest, 1.5f * 1.02f);
        EXPECT_NEAR(load.transform.Position().x, origin.x + 1.0f, 0.05f);
        EXPECT_NEAR(load.transform.Position().y, 2.5f, 0.05f) << "the rope's length below";
        EXPECT_GT(Distance(load, *oldTop), 2.6f) << "2.69 away: the old top holds it no more";
        EXPECT_LT(h.rope->MaxJointGap(), 0.01f);
    }
}

TEST_F(RopeTest, SensorTouchingSegmentsReportsTheRopesOwnerOnce) {
    std::vector<std::string> log;
    SceneObject& load = Load("load", {0, 3.5f, 0}, 1.0f);
    Hung h = HangRope({0, 5, 0}, 1.5f, &load, "vine");
    h.ropeObject->AddComponent<TriggerProbe>(&log);
    Steps(5);
    // A projectile crossing the rope sideways slides over several segments.
    SceneObject& egg = Make("egg", {-2, 4.3f, 0});
    RigidBody& rb = Body(egg);
    rb.gravityScale = 0.0f;
    auto& c = egg.AddComponent<CapsuleCollider>();
    c.radius = 0.1f;
    c.height = 0.8f;  // tall enough to cover several segments at once
    c.isTrigger = true;
    auto& probe = egg.AddComponent<TriggerProbe>(&log);
    for (int f = 0; f < 60; ++f) {
        egg.transform.SetPosition({-2.0f + 0.07f * static_cast<float>(f), 4.3f, 0.0f});
        app.Frame();
    }
    std::sort(log.begin(), log.end());
    EXPECT_EQ(log, (std::vector<std::string>{"egg~vine", "vine~egg"}));
    ASSERT_NE(probe.lastOther, nullptr);
    EXPECT_EQ(probe.lastOther, h.rope) << "the collider reported is the Rope on the owning object";
}

TEST_F(RopeTest, EndsLetGoWhenTheirTargetOrItsBodyGoes) {
    SceneObject& load = Load("unit", {0, 3.5f, 0}, 1.0f);
    Hung h = HangRope({0, 5, 0}, 1.5f, &load);
    Steps(5);
    ASSERT_TRUE(h.rope->HasLengthLimit());
    // Box2D frees the joints with the body; the rope must not free them again.
    DestroyNow(load);
    EXPECT_FALSE(h.rope->IsEndBound(RopeEnd::Last));
    EXPECT_FALSE(h.rope->HasLengthLimit());
    Steps(5);

    // A body-less target that is destroyed: its anchor goes too.
    SceneObject& hook = Make("hook", {3, 5, 0});
    SceneObject& load2 = Load("unit2", {3, 3.5f, 0}, 1.0f);
    SceneObject& ro = Make("rope2", {3, 5, 0});
    Rope& rope2 = ro.AddComponent<Rope>();
    ro.AddComponent<RopeAttachment>(RopeEnd::First, &hook);
    ro.AddComponent<RopeAttachment>(RopeEnd::Last, &load2);
    Steps(5);
    ASSERT_TRUE(rope2.IsEndOnAnchor(RopeEnd::First));
    const int bodies = PhysicsAccess::B2(World()).GetBodyCount();
    Destroy(hook);
    Steps(2);
    EXPECT_FALSE(rope2.IsEndBound(RopeEnd::First));
    EXPECT_EQ(PhysicsAccess::B2(World()).GetBodyCount(), bodies - 1) << "the anchor is gone";

    // The rope itself destroyed while bound: its joints and segments go, the load stays.
    const int before = PhysicsAccess::B2(World()).GetBodyCount();
    DestroyNow(ro);
    EXPECT_EQ(PhysicsAccess::B2(World()).GetBodyCount(), before - 12);
    Steps(5);
    (void)h;
}

TEST_F(RopeTest, AnchorFollowsTheTargetsTransform) {
    SceneObject& load = Load("load", {0, 3.5f, 0}, 1.0f);
    Hung h = HangRope({0, 5, 0}, 1.5f, &load);
    Steps(20);
    h.container->transform.SetPosition({1, 6, 0});
    // A jump of the anchor whips the chain; it must pull itself together again.
    Steps(100);
    EXPECT_LT(h.rope->MaxJointGap(), 0.01f);
    // It swings under the moved anchor, held within the rope's length of it.
    EXPECT_LE(Distance(load, *h.container), 1.5f * 1.02f);
    EXPECT_GT(Distance(load, *h.container), 1.3f);
    const glm::vec3 top = h.rope->Points().front();
    EXPECT_NEAR(top.x, 1.0f, 0.05f);
    EXPECT_NEAR(top.y, 6.0f, 0.05f);
}

// An end held by a stand-in anchor goes over to a body as soon as one is there: one added to
// the target later, or the target's own body back after its object was inactive.
TEST_F(RopeTest, AnAnchoredEndTakesTheTargetsBodyWhenOneAppears) {
    for (bool reactivated : {false, true}) {
        SCOPED_TRACE(reactivated ? "object active again" : "body added later");
        const float x = reactivated ? 10.0f : 0.0f;
        SceneObject& load = Make(reactivated ? "sleeper" : "late", {x, 3.5f, 0});
        if (reactivated) {
            Body(load, 1.0f);
            Sphere(load, 0.25f);
            load.SetActive(false);
        }
        Hung h = HangRope({x, 5, 0}, 1.5f, &load, reactivated ? "ropeB" : "ropeA");
        Steps(5);
        ASSERT_TRUE(h.rope->IsEndBound(RopeEnd::Last));
        EXPECT_EQ(h.rope->BoundBody(RopeEnd::Last)->GetType(), b2_kinematicBody) << "an anchor";

        if (reactivated) {
            load.SetActive(true);
        } else {
            Body(load, 1.0f);
            Sphere(load, 0.25f);
        }
        Steps(150);
        EXPECT_EQ(h.rope->BoundBody(RopeEnd::Last),
                  PhysicsAccess::Body(*load.GetComponent<RigidBody>()));
        EXPECT_LE(Distance(load, *h.container), 1.5f * 1.02f) << "the body hangs, not falls";
    }
}

TEST_F(RopeTest, TemplateValuesAndTargetsCarryIntoCopies) {
    // A rope template with its attachments pointing into its own tree: the copy binds to the
    // copy's own objects, with the template's length and segment count.
    SceneObject& world = Make("side", {0, 5, 0});
    SceneObject& tmpl = *new SceneObject("vineTemplate");
    std::unique_ptr<SceneObject> owned(&tmpl);
    Rope& r = tmpl.AddComponent<Rope>();
    r.restLength = 1.0f;
    r.segmentCount = 5;
    SceneObject& end = tmpl.CreateChild("position");
    end.transform.SetLocalPosition({0, -1, 0});
    end.AddComponent<RigidBody>();
    tmpl.AddComponent<RopeAttachment>(RopeEnd::Last, &end);
    SceneObject& copy = Instantiate(tmpl, {0, 5, 0}, glm::quat(1, 0, 0, 0), &world);
    copy.GetComponents<RopeAttachment>()[0]->SetEnd(RopeEnd::Last);
    auto* attachment = copy.GetComponent<RopeAttachment>();
    copy.AddComponent<RopeAttachment>(RopeEnd::First, &world);
    Steps(3);
    Rope* rope = copy.GetComponent<Rope>();
    ASSERT_EQ(rope->Segments().size(), 5u);
    EXPECT_EQ(attachment->Target(), copy.FindChild("position"));
    EXPECT_EQ(rope->BoundBody(RopeEnd::Last),
              PhysicsAccess::Body(*copy.FindChild("position")->GetComponent<RigidBody>()));
    EXPECT_EQ(rope->Points().size(), 6u);
}

}  // namespace
}  // namespace PhysicsTest

namespace PhysicsTest {
namespace {

// A rope end held on a stand-in anchor follows its bodiless target also when that target is
// no ancestor of anything in the world (a hook of its own): moving it while all is still moves
// the anchor.
TEST_F(RopeTest, AnAnchorFollowsAHookOutsideTheRopesTreeWhileAllIsStill) {
    SceneObject& hook = Make("hook", {0, 5, 0});
    SceneObject& load = Load("load", {0, 3.5f, 0}, 1.0f);
    Hung h = HangRope({0, 5, 0}, 1.5f, &load);
    h.top->SetTarget(&hook);
    Steps(400);
    const std::uint64_t still = PhysicsAccess::StillSteps(World());
    Steps(3);
    ASSERT_EQ(PhysicsAccess::StillSteps(World()), still + 3) << "the world never stood still";
    hook.transform.SetPosition({0.5f, 6, 0});
    Steps(150);
    const glm::vec3 top = h.rope->Points().front();
    EXPECT_NEAR(top.x, 0.5f, 0.05f);
    EXPECT_NEAR(top.y, 6.0f, 0.05f);
}

// While the world stands still it skips the ropes' checks of their ends: changes made then
// must still reach them. Each case hangs its own rope, far from the others, and waits until
// nothing moves before the change.
TEST_F(RopeTest, RopeChangesMadeWhileAllIsStillTakeEffect) {
    struct Case {
        const char* name;
        bool withLoad;  // the last end holds a body; otherwise an anchor at a bodiless object
        std::function<void(Hung&, SceneObject& load)> change;
        std::function<void(const Hung&, const SceneObject& load)> check;
    };
    const Case cases[] = {
        {"the anchor's target moves", true,
         [](Hung& h, SceneObject&) {
             h.container->transform.SetPosition(h.container->transform.Position() +
                                                glm::vec3(0.5f, 1, 0));
         },
         [](const Hung& h, const SceneObject&) {
             const glm::vec3 top = h.rope->Points().front();
             EXPECT_NEAR(top.x, h.container->transform.Position().x, 0.05f);
             EXPECT_NEAR(top.y, h.container->transform.Position().y, 0.05f);
         }},
        {"the load gets a body", false,
         [](Hung&, SceneObject& load) {
             auto& rb = load.AddComponent<RigidBody>();
             rb.mass = 1.0f;
         },
         [](const Hung& h, const SceneObject& load) {
             EXPECT_EQ(h.rope->BoundBody(RopeEnd::Last),
                       PhysicsAccess::Body(*load.GetComponent<RigidBody>()));
         }},
        {"the load is destroyed", true, [](Hung&, SceneObject& load) { Destroy(load); },
         [](const Hung& h, const SceneObject&) {
             EXPECT_FALSE(h.rope->IsEndBound(RopeEnd::Last));
             EXPECT_FALSE(h.rope->HasLengthLimit());
         }},
        {"the rope gets longer", true, [](Hung& h, SceneObject&) { h.rope->restLength = 2.5f; },
         [](const Hung& h, const SceneObject& load) {
             EXPECT_GT(Distance(load, *h.container), 2.3f) << "rebuilt: the load hangs lower";
         }},
    };
    float x = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject& load = c.withLoad ? Load(std::string(c.name) + " load", {x, 3.5f, 0}, 1.0f)
                                       : Make(std::string(c.name) + " hook", {x, 3.5f, 0});
        Hung h = HangRope({x, 5, 0}, 1.5f, &load, c.name);
        x += 20.0f;
        Steps(400);
        const std::uint64_t still = PhysicsAccess::StillSteps(World());
        Steps(3);
        ASSERT_EQ(PhysicsAccess::StillSteps(World()), still + 3) << "the world never stood still";
        c.change(h, load);
        Steps(150);
        c.check(h, load);
    }
}

}  // namespace
}  // namespace PhysicsTest
