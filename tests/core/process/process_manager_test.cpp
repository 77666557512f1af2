// The process scheduler's step: update order, terminate / cancel handling, attached processes,
// launches from inside a step, pause forwarding, and the behaviour that drives a manager.

#include "core/process/process_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/process/process_rythmer.h"
#include "engine/platform/application.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/scene_object.h"

using namespace Corvane::Core::Runtime::Process;

namespace {

using Journal = std::vector<std::string>;

// A process that journals every call as "<name>.<Call>" and can be told what to do in them.
class Scripted : public Process {
public:
    // The journal is borrowed, so it must still exist whenever a call is noted.
    Scripted(Journal* j, std::string name) : journal_(j), name_(std::move(name)) {}

    // Notes the call and stores the time before running the script, so whatever the script sets
    // off is journalled after this process's own Update.
    void Update(float dt) override {
        Note("Update");
        lastDt = dt;
        if (onUpdate) onUpdate(*this);
    }
    void Pause(bool isPause) override { Note(isPause ? "Pause(true)" : "Pause(false)"); }
    void OnBegin() override { Note("OnBegin"); }
    // The script runs inside the manager's termination handling, which lets a test change the
    // state at that very moment.
    void OnTerminate() override {
        Note("OnTerminate");
        if (onTerminate) onTerminate(*this);
    }

    // Lets a test change the state from outside, between steps as well as from within a hook.
    void Set(ProcessState s) { SetState(s); }
    void Note(const std::string& what) { journal_->push_back(name_ + "." + what); }

    std::function<void(Scripted&)> onUpdate;
    std::function<void(Scripted&)> onTerminate;
    // Negative until the first update, a value none of the steps here passes in.
    float lastDt = -1.0f;

private:
    Journal* journal_;
    std::string name_;
};

std::shared_ptr<Scripted> Make(Journal& j, std::string name) {
    return std::make_shared<Scripted>(&j, std::move(name));
}

// Terminates on its n-th update (1 = the first).
void EndOnUpdate(Scripted& p, ProcessState how, int n = 1) {
    // The counter is shared because std::function may copy the lambda, and all copies must count
    // the same updates.
    auto count = std::make_shared<int>(0);
    p.onUpdate = [how, n, count](Scripted& self) {
        // Equality makes this fire once: with n = 1 the first update sets the state and the
        // second, counting 2, leaves it alone. A process revived after ending therefore keeps
        // running.
        if (++*count == n) self.Set(how);
    };
}

}  // namespace

TEST(ProcessManager, LaunchStartsAtOnceAndStepsInLaunchOrder) {
    Journal j;
    ProcessManager m;
    auto a = Make(j, "a");
    auto b = Make(j, "b");
    EXPECT_EQ(a->State(), ProcessState::CREATED);
    m.LaunchProcess(a);
    m.LaunchProcess(b);
    EXPECT_EQ(a->State(), ProcessState::STARTED);
    // Both OnBegin calls are already journalled before any step has run.
    EXPECT_EQ(j, (Journal{"a.OnBegin", "b.OnBegin"}));
    j.clear();
    m.UpdateProcesses(0.25f);
    EXPECT_EQ(j, (Journal{"a.Update", "b.Update"}));
    EXPECT_FLOAT_EQ(a->lastDt, 0.25f);
}

TEST(ProcessManager, TerminateRunsHooksInTheStepAndAttachedBeginAtItsEnd) {
    Journal j;
    ProcessManager m;
    auto a = Make(j, "a");
    auto b = Make(j, "b");
    auto next1 = Make(j, "n1");
    auto next2 = Make(j, "n2");
    a->Attached().push_back(next1);
    a->Attached().push_back(next2);
    a->AddTerminateCallback([&] { j.push_back("a.callback1"); });
    a->AddTerminateCallback([&] { j.push_back("a.callback2"); });
    EndOnUpdate(*a, ProcessState::TERMINATED);
    m.LaunchProcess(a);
    m.LaunchProcess(b);
    j.clear();

    m.UpdateProcesses(0.1f);
    // Hooks come right after a's own update, before b's; the follow-ups begin after every
    // update of the step and are not updated in it.
    EXPECT_EQ(j, (Journal{"a.Update", "a.OnTerminate", "a.callback1", "a.callback2", "b.Update",
                          "n1.OnBegin", "n2.OnBegin"}));
    // The ended process has left the list, and its follow-ups stand behind b in the order they
    // were attached.
    ASSERT_EQ(m.Processes().size(), 3u);
    EXPECT_EQ(m.Processes()[0], b);
    EXPECT_EQ(m.Processes()[1], next1);
    EXPECT_EQ(m.Processes()[2], next2);
    EXPECT_EQ(next1->State(), ProcessState::STARTED);

    j.clear();
    m.UpdateProcesses(0.1f);
    EXPECT_EQ(j, (Journal{"b.Update", "n1.Update", "n2.Update"}));
}

TEST(ProcessManager, CancelDropsWithoutHooksOrFollowUps) {
    Journal j;
    ProcessManager m;
    auto a = Make(j, "a");
    auto next = Make(j, "next");
    a->Attached().push_back(next);
    a->AddTerminateCallback([&] { j.push_back("a.callback"); });
    EndOnUpdate(*a, ProcessState::CANCELLED);
    m.LaunchProcess(a);
    j.clear();
    m.UpdateProcesses(0.1f);
    EXPECT_EQ(j, (Journal{"a.Update"}));
    EXPECT_TRUE(m.Processes().empty());
    // Still CREATED shows that the follow-up was never launched, not merely left without an
    // update.
    EXPECT_EQ(next->State(), ProcessState::CREATED);
}

TEST(ProcessManager, StateChangedWhileTerminatingKeepsTheProcessButStillStartsFollowUps) {
    struct Case {
        const char* name;
        bool inCallback;  // otherwise in OnTerminate
    };
    for (const Case c : {Case{"OnTerminate", false}, Case{"callback", true}}) {
        SCOPED_TRACE(c.name);
        Journal j;
        ProcessManager m;
        auto a = Make(j, "a");
        auto next = Make(j, "next");
        a->Attached().push_back(next);
        EndOnUpdate(*a, ProcessState::TERMINATED);
        // Undoes the termination while its hooks are running. The expected list shows that the
        // state is looked at again after the hooks: a stays, yet its follow-up is launched as
        // well.
        auto revive = [](Scripted& self) { self.Set(ProcessState::STARTED); };
        if (c.inCallback) {
            // A raw pointer, because a shared one held by a callback stored in the process itself
            // would form a cycle and never be freed.
            Scripted* raw = a.get();
            a->AddTerminateCallback([raw, revive] { revive(*raw); });
        } else {
            a->onTerminate = revive;
        }
        m.LaunchProcess(a);
        m.UpdateProcesses(0.1f);
        ASSERT_EQ(m.Processes().size(), 2u);
        EXPECT_EQ(m.Processes()[0], a);
        EXPECT_EQ(m.Processes()[1], next);
        j.clear();
        m.UpdateProcesses(0.1f);
        // There is no second OnTerminate, since the script from EndOnUpdate has already used up
        // its one change of state.
        EXPECT_EQ(j, (Journal{"a.Update", "next.Update"}));
    }
}

TEST(ProcessManager, ProcessLaunchedFromAnUpdateIsSteppedInTheSameStep) {
    Journal j;
    ProcessManager m;
    auto a = Make(j, "a");
    auto b = Make(j, "b");
    auto late = Make(j, "late");
    bool launched = false;
    a->onUpdate = [&](Scripted&) {
        // Limits the launch to the first update, as each further one would list the same process
        // again.
        if (launched) return;
        launched = true;
        m.LaunchProcess(late);
    };
    m.LaunchProcess(a);
    m.LaunchProcess(b);
    j.clear();
    m.UpdateProcesses(0.1f);
    // The launch begins the process in the middle of a's update and puts it at the end of the
    // list. The running step still reaches that new entry, so its update follows b's.
    EXPECT_EQ(j, (Journal{"a.Update", "late.OnBegin", "b.Update", "late.Update"}));
}

// Follow-ups are launched only after the step's updates, unlike a launch made from inside an
// update. Each link therefore waits for the next step, and three links take three steps.
TEST(ProcessManager, AttachedChainRunsOneLinkPerStep) {
    Journal j;
    ProcessManager m;
    auto first = Make(j, "first");
    auto second = Make(j, "second");
    auto third = Make(j, "third");
    first->Attached().push_back(second);
    second->Attached().push_back(third);
    for (auto* p : {first.get(), second.get(), third.get()})
        EndOnUpdate(*p, ProcessState::TERMINATED);
    m.LaunchProcess(first);
    j.clear();
    for (int i = 0; i < 3; ++i) m.UpdateProcesses(0.1f);
    EXPECT_EQ(j, (Journal{"first.Update", "first.OnTerminate", "second.OnBegin",   //
                          "second.Update", "second.OnTerminate", "third.OnBegin",  //
                          "third.Update", "third.OnTerminate"}));
    EXPECT_TRUE(m.Processes().empty());
}

// Launching does not filter out duplicates: the list holds the same object twice and each entry is
// stepped.
TEST(ProcessManager, TwiceLaunchedProcessIsSteppedTwiceAndBothCopiesLeave) {
    Journal j;
    ProcessManager m;
    auto a = Make(j, "a");
    m.LaunchProcess(a);
    m.LaunchProcess(a);
    j.clear();
    m.UpdateProcesses(0.1f);
    EXPECT_EQ(j, (Journal{"a.Update", "a.Update"}));
    // Both entries see this one change because they share the object, so a single step drops the
    // two of them.
    a->Set(ProcessState::CANCELLED);
    m.UpdateProcesses(0.1f);
    EXPECT_TRUE(m.Processes().empty());
}

TEST(ProcessManager, PauseSkipsFinishedAndCancelledProcessesStillListed) {
    Journal j;
    ProcessManager m;
    auto running = Make(j, "running");
    auto done = Make(j, "done");
    auto cancelled = Make(j, "cancelled");
    auto fresh = Make(j, "fresh");
    m.LaunchProcess(running);
    m.LaunchProcess(done);
    m.LaunchProcess(cancelled);
    m.LaunchProcess(fresh);
    // Finished between steps: still in the list until the next step sees them.
    done->Set(ProcessState::TERMINATED);
    cancelled->Set(ProcessState::CANCELLED);
    // Set back to CREATED to show that pausing leaves out just the ended states and does not
    // require STARTED.
    fresh->Set(ProcessState::CREATED);
    j.clear();
    m.PauseProcesses(true);
    m.PauseProcesses(false);
    EXPECT_EQ(j, (Journal{"running.Pause(true)", "fresh.Pause(true)", "running.Pause(false)",
                          "fresh.Pause(false)"}));
}

// Calls the callbacks directly, without a manager. They are kept after a run, so the second run
// calls "first" again, then the "second" added by the run before. That run adds another "second",
// which would be heard only in a third.
TEST(ProcessManager, TerminateCallbackAddedWhileRunningWaitsForTheNextRun) {
    Journal j;
    auto a = Make(j, "a");
    a->InvokeTerminateCallback();  // none added: nothing happens
    a->AddTerminateCallback([&] {
        j.push_back("first");
        a->AddTerminateCallback([&] { j.push_back("second"); });
    });
    a->InvokeTerminateCallback();
    EXPECT_EQ(j, (Journal{"first"}));
    j.clear();
    a->InvokeTerminateCallback();
    EXPECT_EQ(j, (Journal{"first", "second"}));
}

TEST(ProcessRythmer, StepsItsManagerWithFrameTimeOnlyWhenUsingEngineTime) {
    for (bool useEngineTime : {true, false}) {
        SCOPED_TRACE(useEngineTime ? "useUnityTime true" : "useUnityTime false");
        Engine::Application app;
        Journal j;
        auto& obj = Engine::SceneObject::Create("Rythmer");
        auto& rythmer = obj.AddComponent<ProcessRythmer>();
        EXPECT_TRUE(rythmer.useUnityTime);  // the default
        // Set before any frame has run, so the first frame already goes by the chosen value.
        rythmer.useUnityTime = useEngineTime;
        auto p = Make(j, "p");
        rythmer.ProcessManager().LaunchProcess(p);
        // Drops the OnBegin entry, so an empty journal later means that no update came.
        j.clear();
        app.RunFrames(3);
        if (useEngineTime) {
            // Its first frame already holds an update (the start comes earlier in that frame).
            EXPECT_EQ(j, (Journal{"p.Update", "p.Update", "p.Update"}));
            // The manager is handed the engine's frame time, here a sixtieth of a second.
            EXPECT_FLOAT_EQ(p->lastDt, 1.0f / 60.0f);
        } else {
            EXPECT_TRUE(j.empty());
        }
    }
}

TEST(ProcessRythmer, InstantiatedCopyHasItsOwnEmptyManager) {
    Engine::Application app;
    Journal j;
    auto& obj = Engine::SceneObject::Create("Rythmer");
    auto& rythmer = obj.AddComponent<ProcessRythmer>();
    // Differs from the default, so finding it in the copy proves that the setting was copied and
    // not just initialised.
    rythmer.useUnityTime = false;
    rythmer.ProcessManager().LaunchProcess(Make(j, "p"));
    auto& copy = Engine::Instantiate(obj);
    auto* copied = copy.GetComponent<ProcessRythmer>();
    ASSERT_NE(copied, nullptr);
    EXPECT_FALSE(copied->useUnityTime);
    // The launched process stays with the original alone; if the copy listed it too, two managers
    // could step the same object.
    EXPECT_TRUE(copied->ProcessManager().Processes().empty());
}
