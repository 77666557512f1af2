// Destruction: deferred to the end of the frame, after a delay, or at once; handles go empty.

#include <gtest/gtest.h>

#include "engine/platform/application.h"
#include "engine/routine/routine_scheduler.h"
#include "engine/routine/waits.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene.h"
#include "engine/time/time.h"
#include "support/recorder.h"

using namespace Engine;
using TestSupport::Journal;
using TestSupport::Recorder;

namespace {
// Puts a mark in the journal so that the destruction hooks can be seen to come after the routines
// waiting for the end of the frame.
Routine NoteAtEndOfFrame(Journal* j) {
    co_await WaitForEndOfFrame{};
    j->push_back("EndOfFrame");
}
}  // namespace

TEST(Destroy, AtTheEndOfTheFrameAfterEverythingElse) {
    Journal j;
    Application app;
    auto& obj = SceneObject::Create("Victim");
    auto& rec = obj.AddComponent<Recorder>(&j, "v");
    Ref<SceneObject> ref(obj);
    Ref<Recorder> recRef(rec);
    app.Frame();
    j.clear();

    // Asked for in the middle of the frame, the destruction must still let the victim have its
    // late update.
    rec.onUpdate = [&](Recorder& self) {
        Destroy(self.GetSceneObject());
        // Still alive and found for the rest of the frame.
        EXPECT_TRUE(ref);
        EXPECT_EQ(FindObject("Victim"), &obj);
        EXPECT_EQ(FindActive<Recorder>().size(), 1u);
        EXPECT_TRUE(self.GetSceneObject().IsDestroyScheduled());
        self.onUpdate = nullptr;
    };
    // Started on no object, so the victim's destruction has no say in whether this routine runs.
    StartRoutine(NoteAtEndOfFrame(&j));
    app.Frame();
    EXPECT_EQ(
        j, (Journal{"v.OnUpdate", "v.OnLateUpdate", "EndOfFrame", "v.OnDisable", "v.OnDestroy"}));
    EXPECT_FALSE(ref);
    EXPECT_FALSE(recRef);
    EXPECT_EQ(FindObject("Victim"), nullptr);
}

TEST(Destroy, AfterADelayLandsOnTheFirstFrameWithTheDelayElapsed) {
    Application app;  // 60 fps
    app.Frame();
    auto& obj = SceneObject::Create("Later");
    Ref<SceneObject> ref(obj);
    const std::uint64_t start = Time::FrameCount();
    Destroy(obj, 2.0);
    EXPECT_FALSE(obj.IsDestroyScheduled()) << "a delayed destruction is not pending yet";
    while (ref && Time::FrameCount() < start + 500) app.Frame();
    // Two seconds at 60 fps are 120 frames. The loop gives up after 500, so a destruction that
    // never comes fails here instead of hanging the test.
    EXPECT_EQ(Time::FrameCount(), start + 120);
}

TEST(Destroy, NowRunsTheHooksAtOnceAndTakesTheChildren) {
    Journal j;
    Application app;
    auto& parent = SceneObject::Create("P");
    parent.AddComponent<Recorder>(&j, "p");
    auto& child = parent.CreateChild("C");
    child.AddComponent<Recorder>(&j, "c");
    Ref<SceneObject> childRef(child);
    j.clear();
    DestroyNow(parent);
    // The hooks go through the whole tree twice, parent first: everything is disabled before
    // anything gets its destroy hook. No frame has run in between.
    EXPECT_EQ(j, (Journal{"p.OnDisable", "c.OnDisable", "p.OnDestroy", "c.OnDestroy"}));
    EXPECT_FALSE(childRef);
    EXPECT_TRUE(Scenes::Current().Roots().empty());
}

TEST(Destroy, TwiceOrFromOnDestroyIsSafe) {
    Journal j;
    Application app;
    auto& a = SceneObject::Create("A");
    auto& b = SceneObject::Create("B");
    // The two objects point at each other, so destroying one reaches the other, whose hook may
    // then turn back to the first while that is still being destroyed. The round must end there
    // and not recurse.
    struct Chain : Cloneable<Chain> {
        Ref<SceneObject> other;
        void OnDestroy() override {
            if (auto* o = other.Get()) DestroyNow(*o);
        }
    };
    a.AddComponent<Chain>().other = Ref<SceneObject>(b);
    b.AddComponent<Chain>().other = Ref<SceneObject>(a);
    // One object is scheduled twice, and the other may already be gone through the chain when its
    // own turn comes; neither may be destroyed a second time.
    Destroy(a);
    Destroy(a);
    Destroy(b);
    app.Frame();
    EXPECT_TRUE(Scenes::Current().Roots().empty());
}

TEST(Destroy, SceneLoadKeepsObjectsMarkedToSurvive) {
    Journal j;
    Application app;
    auto& kept = SceneObject::Create("Manager");
    kept.AddComponent<Recorder>(&j, "kept");
    KeepAcrossSceneLoads(kept);
    SceneObject::Create("Level").AddComponent<Recorder>(&j, "level");
    Ref<SceneObject> keptRef(kept);
    j.clear();
    // The load takes effect within the call, as no frame runs before the checks.
    Scenes::Load("Next", [](Scene&) {});
    EXPECT_TRUE(keptRef);
    // The kept object gets no hook at all: it is not even disabled and enabled again on the way.
    EXPECT_EQ(j, (Journal{"level.OnDisable", "level.OnDestroy"}));
    EXPECT_EQ(Scenes::Current().Name(), "Next");
}

TEST(Destroy, AComponentKnowsItsDestructionIsScheduled) {
    Application app;
    auto& o = SceneObject::Create("A");
    auto& c = o.AddComponent<Recorder>();
    auto& alone = SceneObject::Create("B").AddComponent<Recorder>();
    Destroy(o);
    Destroy(alone);
    // The flag is passed down from object to component but not up: scheduling a lone component
    // leaves its object alone. No frame runs here, so everything is still alive to be asked.
    EXPECT_TRUE(c.IsDestroyScheduled()) << "with its object";
    EXPECT_TRUE(alone.IsDestroyScheduled()) << "on its own";
    EXPECT_FALSE(alone.GetSceneObject().IsDestroyScheduled()) << "the object stays";
}
