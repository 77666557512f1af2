// The frame order and the coming-to-life order, pinned down hook by hook (the clock's rules:
// ../time/frame_time_test.cpp; destruction: destroy_test.cpp and teardown_test.cpp).

#include <gtest/gtest.h>

#include "engine/devices/touch_input.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_collider.h"
#include "engine/platform/application.h"
#include "engine/platform/headless_platform.h"
#include "engine/routine/routine_scheduler.h"
#include "engine/routine/waits.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/scene.h"
#include "engine/scene/templates.h"
#include "support/recorder.h"

using namespace Engine;
using TestSupport::Journal;
using TestSupport::Only;
using TestSupport::Recorder;

namespace {

// A platform that draws, so step 8 shows up in the journal.
class DrawingPlatform : public HeadlessPlatform {
public:
    explicit DrawingPlatform(Journal* j) : journal_(j) {}
    bool IsHeadless() const override { return false; }
    void Draw() override { journal_->push_back("Draw"); }

private:
    Journal* journal_;
};

class RecordingSystem : public SceneSystem {
public:
    explicit RecordingSystem(Scene&) {}
    void FixedStep(double) override { journal->push_back("PhysicsStep"); }
    Journal* journal = nullptr;
};

// Notes trigger contacts and touches into the journal.
class ContactNote : public Cloneable<ContactNote> {
public:
    explicit ContactNote(Journal* j = nullptr) : journal_(j) {}
    void OnTriggerContact(Collider&) override { journal_->push_back("Contact"); }

private:
    Journal* journal_;
};

class TouchNote : public ITouchHandler {
public:
    explicit TouchNote(Journal* j) : journal_(j) {}
    void OnFingerDown(const Finger&) override { journal_->push_back("FingerDown"); }
    void OnFingerUpdate(const Finger&) override { journal_->push_back("FingerUpdate"); }
    void OnFingerUp(const Finger&) override { journal_->push_back("FingerUp"); }

private:
    Journal* journal_;
};

Routine EndOfFrameNote(Journal* j) {
    co_await WaitForEndOfFrame{};
    j->push_back("EndOfFrame");
}

Routine NextFrameNote(Journal* j) {
    co_await WaitForSeconds(0.0);
    j->push_back("Timed");
}

}  // namespace

TEST(FrameOrder, FirstFrameRunsEveryStepInOrder) {
    Journal j;
    Application app(std::make_unique<DrawingPlatform>(&j));
    Scenes::Current().GetOrAddSystem<RecordingSystem>().journal = &j;
    auto& obj = SceneObject::Create("A");
    auto& rec = obj.AddComponent<Recorder>(&j, "a");
    rec.recordFixedSteps = true;
    EXPECT_EQ(j, (Journal{"a.OnCreate", "a.OnEnable"}));  // at once, outside a frame
    j.clear();

    // Frame 1 is at 1/60 s: no physics step yet. Frame 2 (2/60 s) holds the first step.
    app.Frame();
    app.Frame();
    j.clear();
    app.Frame();  // frame 3: 0.05 s, steps 2 -> one fixed step
    rec.StartRoutine(EndOfFrameNote(&j));
    rec.StartRoutine(NextFrameNote(&j));
    j.clear();
    app.Frame();  // frame 4: 0.0667 s, step 3 due
    EXPECT_EQ(j, (Journal{"a.OnFixedStep", "PhysicsStep", "a.OnUpdate", "Timed", "a.OnLateUpdate",
                          "Draw", "EndOfFrame"}));
}

// With the real physics world: contacts of a step arrive right after it, then the touch
// service, then the updates.
TEST(FrameOrder, ContactsThenTouchesComeBetweenTheFixedStepAndTheUpdates) {
    Journal j;
    Application app;
    TouchNote touches(&j);
    TouchInput::Subscribe(touches);
    auto& sensor = SceneObject::Create("Sensor");
    sensor.AddComponent<BoxCollider>().isTrigger = true;
    sensor.AddComponent<ContactNote>(&j);
    auto& ball = SceneObject::Create("Ball");
    ball.transform.SetPosition({0.1f, 0.1f, 0});
    ball.AddComponent<RigidBody>();
    ball.AddComponent<SphereCollider>();
    auto& rec = SceneObject::Create("A").AddComponent<Recorder>(&j, "a");
    rec.recordFixedSteps = true;
    app.Frame();  // frame 1: no physics step yet
    j.clear();
    app.Headless()->PressPointer({10, 10});
    app.Frame();  // frame 2: the first step
    TouchInput::Unsubscribe(touches);
    EXPECT_EQ(j, (Journal{"a.OnFixedStep", "Contact", "FingerDown", "FingerUpdate", "a.OnUpdate",
                          "a.OnLateUpdate"}));
}

TEST(FrameOrder, StartComesOnceBeforeTheFirstUpdateAndLateCreationsStartNextFrame) {
    Journal j;
    Application app;
    auto& obj = SceneObject::Create("A");
    auto& a = obj.AddComponent<Recorder>(&j, "a");
    bool spawned = false;
    a.onUpdate = [&](Recorder& self) {
        if (spawned) return;
        spawned = true;
        self.GetSceneObject().AddComponent<Recorder>(&j, "b");
    };
    app.RunFrames(3);
    EXPECT_EQ(Only(j, "a."),
              (Journal{"a.OnCreate", "a.OnEnable", "a.OnStart", "a.OnUpdate", "a.OnLateUpdate",
                       "a.OnUpdate", "a.OnLateUpdate", "a.OnUpdate", "a.OnLateUpdate"}));
    // b is created inside a's first update: created and enabled at once, started next frame.
    EXPECT_EQ(Only(j, "b."), (Journal{"b.OnCreate", "b.OnEnable", "b.OnStart", "b.OnUpdate",
                                      "b.OnLateUpdate", "b.OnUpdate", "b.OnLateUpdate"}));
}

TEST(FrameOrder, ABatchCreatesAllThenEnablesAllByExecutionOrder) {
    Journal j;
    Application app;
    Scenes::Load("Level", [&](Scene&) {
        auto& x = SceneObject::Create("X");
        x.AddComponent<Recorder>(&j, "late", 5);
        x.AddComponent<Recorder>(&j, "first", -4997);
        auto& y = SceneObject::Create("Y");
        y.AddComponent<Recorder>(&j, "plain", 0);
        EXPECT_TRUE(j.empty()) << "nothing comes to life while the scene is being built";
    });
    EXPECT_EQ(j, (Journal{"first.OnCreate", "plain.OnCreate", "late.OnCreate", "first.OnEnable",
                          "plain.OnEnable", "late.OnEnable"}));
    j.clear();
    app.Frame();
    // OnStart goes by creation order; updates by execution order.
    EXPECT_EQ(j, (Journal{"late.OnStart", "first.OnStart", "plain.OnStart", "first.OnUpdate",
                          "plain.OnUpdate", "late.OnUpdate", "first.OnLateUpdate",
                          "plain.OnLateUpdate", "late.OnLateUpdate"}));
}

// A copy made while a scene is being built joins that scene's batch: what the builder made
// earlier (a manager that must set itself up first) gets its OnCreate before the copy enables.
TEST(FrameOrder, ACopyInstantiatedInsideASceneBuilderJoinsTheScenesBatch) {
    Journal j;
    Application app;
    SceneObject& tmpl = Templates::Create("Unit");
    tmpl.AddComponent<Recorder>(&j, "unit");
    Scenes::Load("Level", [&](Scene&) {
        SceneObject::Create("Manager").AddComponent<Recorder>(&j, "manager", -4997);
        SceneObject& copy = Instantiate(tmpl);
        EXPECT_TRUE(j.empty()) << "nothing comes to life while the scene is being built";
        EXPECT_EQ(copy.GetScene(), &Scenes::Current());
    });
    EXPECT_EQ(j,
              (Journal{"manager.OnCreate", "unit.OnCreate", "manager.OnEnable", "unit.OnEnable"}));
}

// A builder may remove what it has just made; the rest of its batch still comes to life.
TEST(FrameOrder, ABatchLeavesOutWhatItsBuilderDestroyed) {
    Journal j;
    Application app;
    Scenes::Load("Level", [&](Scene&) {
        auto& gone = SceneObject::Create("Gone");
        gone.AddComponent<Recorder>(&j, "gone");
        DestroyNow(gone);
        SceneObject::Create("Y").AddComponent<Recorder>(&j, "plain");
    });
    app.Frame();
    EXPECT_EQ(Only(j, "plain"), (Journal{"plain.OnCreate", "plain.OnEnable", "plain.OnStart",
                                         "plain.OnUpdate", "plain.OnLateUpdate"}));
    EXPECT_EQ(Only(j, "gone"), Journal{}) << "it never came to life";
}

TEST(FrameOrder, InactiveObjectsComeToLifeWhenActivated) {
    Journal j;
    Application app;
    auto& obj = SceneObject::Create("A");
    obj.SetActive(false);
    obj.AddComponent<Recorder>(&j, "a");
    app.RunFrames(2);
    EXPECT_TRUE(j.empty());
    obj.SetActive(true);
    EXPECT_EQ(j, (Journal{"a.OnCreate", "a.OnEnable"}));
    obj.SetActive(false);
    obj.SetActive(true);
    app.Frame();
    EXPECT_EQ(j, (Journal{"a.OnCreate", "a.OnEnable", "a.OnDisable", "a.OnEnable", "a.OnStart",
                          "a.OnUpdate", "a.OnLateUpdate"}));
}

TEST(FrameOrder, DisabledComponentsGetNoFrameHooksAndStartWhenEnabled) {
    Journal j;
    Application app;
    auto& obj = SceneObject::Create("A");
    auto& a = obj.AddComponent<Recorder>(&j, "a");
    a.SetEnabled(false);
    app.Frame();
    EXPECT_EQ(j, (Journal{"a.OnCreate", "a.OnEnable", "a.OnDisable"}));
    j.clear();
    a.SetEnabled(true);
    app.Frame();
    EXPECT_EQ(j, (Journal{"a.OnEnable", "a.OnStart", "a.OnUpdate", "a.OnLateUpdate"}));
}

TEST(FrameOrder, PauseAndQuitReachEveryActiveBehaviour) {
    Journal j;
    Application app;
    SceneObject::Create("A").AddComponent<Recorder>(&j, "a");
    app.Frame();
    j.clear();
    app.Headless()->Pause(true);
    app.Frame();
    app.Headless()->Pause(false);
    app.Headless()->Quit();
    app.Frame();
    EXPECT_TRUE(app.HasQuit());
    EXPECT_EQ(j, (Journal{"a.OnAppPause(true)", "a.OnUpdate", "a.OnLateUpdate",
                          "a.OnAppPause(false)", "a.OnUpdate", "a.OnLateUpdate", "a.OnAppQuit"}));
    app.Frame();  // a finished application runs no more frames
    EXPECT_EQ(j.size(), 7u);
}

TEST(FrameOrder, FixedStepsFollowGameTimeAndTheCatchUpCap) {
    struct Case {
        double frameSeconds;
        int frames;
        int expectedSteps;
    };
    for (Case c : {Case{1.0 / 60.0, 60, 50}, Case{0.02, 50, 50}, Case{0.5, 2, 16}}) {
        SCOPED_TRACE(c.frameSeconds);
        Journal j;
        Application app(std::make_unique<HeadlessPlatform>(c.frameSeconds));
        SceneObject::Create("A").AddComponent<Recorder>(&j, "a").recordFixedSteps = true;
        app.RunFrames(c.frames);
        int steps = 0;
        for (auto& e : j) steps += e == "a.OnFixedStep";
        // 0.5 s frames would need 25 steps each: the cap (8) drops the rest.
        EXPECT_EQ(steps, c.expectedSteps);
    }
}
