// Routines: when each wait resumes, and when routines stop.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/log/log_capture.h"
#include "engine/platform/application.h"
#include "engine/platform/headless_platform.h"
#include "engine/routine/routine_scheduler.h"
#include "engine/routine/waits.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/ref.h"
#include "engine/time/time.h"
#include "support/recorder.h"

using namespace Engine;
using TestSupport::Journal;
using TestSupport::Recorder;

namespace {

// Takes a pointer because the routine outlives this call: the caller's variable must stay alive
// until the wait is over. If the wait never ends, the variable keeps the value the caller gave it.
Routine MarkFrameAfter(double seconds, std::uint64_t* frame) {
    co_await WaitForSeconds(seconds);
    *frame = Time::FrameCount();
}

// The text is taken by value, so the coroutine frame holds its own copy; a reference to a
// temporary would dangle by the time the wait resumes.
Routine NoteAfterEndOfFrame(Journal* j, std::string what) {
    co_await WaitForEndOfFrame{};
    j->push_back(what);
}

// Has no end of its own, so a count that stands still means the routine was stopped. The count
// goes up after the wait, not at the start: two frames after starting it is 2.
Routine Forever(int* ticks) {
    for (;;) {
        co_await WaitForSeconds(0.0);
        ++*ticks;
    }
}

struct Host : Cloneable<Host> {};

}  // namespace

TEST(Routine, EndOfFrameResumesInTheSameFrameAfterLateUpdate) {
    // Declared before the application, so it is destroyed after it and is still there if a
    // recorder writes while the application goes down.
    Journal j;
    Application app;
    auto& rec = SceneObject::Create("A").AddComponent<Recorder>(&j, "a");
    app.Frame();
    // Starting the routine from inside an update puts its wait in the middle of the frame, so the
    // journal can show the resume coming after that same frame's late update.
    rec.onUpdate = [&](Recorder& self) {
        self.StartRoutine(NoteAfterEndOfFrame(&j, "EndOfFrame"));
        self.onUpdate = nullptr;
    };
    j.clear();
    app.Frame();
    EXPECT_EQ(j, (Journal{"a.OnUpdate", "a.OnLateUpdate", "EndOfFrame"}));
}

TEST(Routine, EndOfFrameAskedAtTheEndOfAFrameGoesOnAtTheEndOfTheNext) {
    Journal j;
    Application app;
    // The journal comes in as a parameter because a coroutine frame copies parameters, while a
    // lambda's captures stay behind in the lambda object.
    auto twice = [](Journal* jj) -> Routine {
        co_await WaitForEndOfFrame{};
        jj->push_back("first@" + std::to_string(Time::FrameCount()));
        co_await WaitForEndOfFrame{};
        jj->push_back("second@" + std::to_string(Time::FrameCount()));
    };
    app.Frame();  // frame 1
    Routine r = twice(&j);
    // Started between frames 1 and 2, so the first wait ends with frame 2. The second wait is
    // asked while the end of frame 2 is being handled and must not be served in that same pass,
    // hence frame 3.
    StartRoutine(std::move(r));
    app.RunFrames(3);
    EXPECT_EQ(j, (Journal{"first@2", "second@3"}));
}

TEST(Routine, SecondsWaitsResumeOnTheFirstFrameWithTheTimeElapsed) {
    struct Case {
        const char* what;
        double seconds;
        float timeScale;
        std::uint64_t framesLater;
    };
    // At 60 fps a wait takes its seconds times 60, rounded up to a whole frame: 1.333 s is 79.98,
    // so 80, and 0.667 s is 40.02, so 41. At half speed each frame adds only 1/120 s, so 1 s takes
    // 120.
    for (Case c : {Case{"Wait0Sec: next frame", 0.0, 1.0f, 1}, Case{"1 s at 60 fps", 1.0, 1.0f, 60},
                   Case{"0.8 s is 48 frames", 0.8, 1.0f, 48}, Case{"1.333 s", 1.333, 1.0f, 80},
                   Case{"0.667 s", 0.667, 1.0f, 41}, Case{"half speed doubles", 1.0, 0.5f, 120}}) {
        SCOPED_TRACE(c.what);
        Application app;
        Time::SetTimeScale(c.timeScale);
        app.RunFrames(3);
        std::uint64_t start = Time::FrameCount(), resumed = 0;
        StartRoutine(MarkFrameAfter(c.seconds, &resumed));
        // Longer than the longest case, 120 frames. A routine that never resumed leaves 0 behind,
        // and the unsigned difference below then wraps to a huge number and fails.
        app.RunFrames(200);
        EXPECT_EQ(resumed - start, c.framesLater);
    }
}

TEST(Routine, TwoRoutinesOnOneWaitObjectEachWaitTheirOwnSecond) {
    Application app;
    // Static, so the lambda can use it without a capture. The second routine starts 30 frames into
    // the first one's wait: if the deadline were kept in this shared object instead of per
    // routine, one of the two would not get its 60 frames.
    static const WaitForSeconds oneSecond(1.0);
    auto waitShared = [](std::uint64_t* frame) -> Routine {
        co_await oneSecond;
        *frame = Time::FrameCount();
    };
    std::uint64_t a = 0, b = 0;
    app.Frame();
    std::uint64_t startA = Time::FrameCount();
    StartRoutine(waitShared(&a));
    app.RunFrames(30);
    std::uint64_t startB = Time::FrameCount();
    StartRoutine(waitShared(&b));
    app.RunFrames(100);
    EXPECT_EQ(a - startA, 60u);
    EXPECT_EQ(b - startB, 60u);
}

TEST(Routine, NestedRoutineRunsToItsEndBeforeTheOuterGoesOn) {
    Journal j;
    Application app;
    auto inner = [](Journal* jj) -> Routine {
        jj->push_back("inner start");
        co_await WaitForSeconds(0.1);
        jj->push_back("inner end");
    };
    // This lambda does capture, and the coroutine reaches the captures through the lambda object,
    // so both lambdas must stay in scope until the routine has ended.
    auto outer = [&](Journal* jj) -> Routine {
        jj->push_back("outer start");
        Routine nested = inner(jj);
        co_await nested;
        jj->push_back("outer end");
    };
    RoutineHandle h = StartRoutine(outer(&j));
    EXPECT_EQ(j, (Journal{"outer start", "inner start"}));  // ran at once to the first wait
    EXPECT_TRUE(h);
    // The inner wait of 0.1 s takes 6 frames, so 10 are enough for both routines to finish.
    app.RunFrames(10);
    EXPECT_EQ(j, (Journal{"outer start", "inner start", "inner end", "outer end"}));
    EXPECT_FALSE(h) << "a finished routine's handle is empty";
}

TEST(Routine, StopsWithItsObjectButNotWithItsComponent) {
    struct Case {
        const char* what;
        std::function<void(SceneObject&, Host&)> act;
        bool keepsRunning;
    };
    for (const Case& c :
         {Case{"disable the component", [](SceneObject&, Host&h) { h.SetEnabled(false); }, true},
          Case{"deactivate the object", [](SceneObject&o, Host&) { o.SetActive(false); }, false},
          Case{"deactivate the parent", [](SceneObject&o, Host&) { o.Parent()->SetActive(false); },
               false},
          Case{"destroy the object", [](SceneObject&o, Host&) { Destroy(o); }, false}}) {
        SCOPED_TRACE(c.what);
        Application app;
        auto& parent = SceneObject::Create("Parent");
        auto& obj = parent.CreateChild("Obj");
        auto& host = obj.AddComponent<Host>();
        int ticks = 0;
        RoutineHandle h = host.StartRoutine(Forever(&ticks));
        app.RunFrames(2);
        c.act(obj, host);
        // A destruction asked for above happens only at the end of a frame, so the count is read
        // after one more frame has run.
        app.Frame();
        int before = ticks;
        // Switching the parent back on must not revive a routine that its deactivation stopped. An
        // object deactivated itself stays off here.
        if (Ref<SceneObject>(parent)) parent.SetActive(true);
        app.RunFrames(3);
        EXPECT_EQ(static_cast<bool>(h), c.keepsRunning);
        EXPECT_EQ(ticks > before, c.keepsRunning);
    }
}

TEST(Routine, StartingOnAnInactiveObjectDoesNothing) {
    Application app;
    auto& obj = SceneObject::Create("Off");
    auto& host = obj.AddComponent<Host>();
    obj.SetActive(false);
    int ticks = 0;
    RoutineHandle h = host.StartRoutine(Forever(&ticks));
    EXPECT_FALSE(h);
    // Activating the object later must not start the refused routine after all: it is dropped, not
    // queued.
    obj.SetActive(true);
    app.RunFrames(3);
    EXPECT_EQ(ticks, 0);
}

// Counts before its first wait, so the number tells whether the body was entered at all. Merely
// creating the routine does not run it.
Routine CountOnStart(int* started) {
    ++*started;
    co_await WaitForSeconds(0.0);
}

TEST(Routine, StoppedFromInsideItselfEndsAtItsNextWait) {
    // The next wait is a timed one, or a nested routine (which then never starts).
    for (bool nested : {false, true}) {
        SCOPED_TRACE(nested ? "nested routine next" : "seconds next");
        Application app;
        auto& host = SceneObject::Create("A").AddComponent<Host>();
        int after = 0, innerStarted = 0;
        auto selfStopping = [](Host* h, int* afterStop, int* inner, bool awaitNested) -> Routine {
            // This wait makes the stop happen while a frame resumes the routine, not inside the
            // call that starts it.
            co_await WaitForSeconds(0.0);
            // The routine being stopped is the one running, so its coroutine frame cannot be freed
            // yet. The code up to the next wait still runs, which is why the count ends at 1 and
            // not 0 or 2.
            h->StopAllRoutines();
            ++*afterStop;  // the rest of this step still runs
            if (awaitNested) {
                Routine child = CountOnStart(inner);
                co_await child;
            } else {
                co_await WaitForSeconds(0.0);
            }
            ++*afterStop;  // never reached
        };
        RoutineHandle handle =
            host.StartRoutine(selfStopping(&host, &after, &innerStarted, nested));
        app.RunFrames(5);
        EXPECT_EQ(after, 1);
        EXPECT_EQ(innerStarted, 0);
        EXPECT_FALSE(handle);
    }
}

TEST(Routine, StopRoutineEndsOnlyThatOne) {
    Application app;
    auto& host = SceneObject::Create("A").AddComponent<Host>();
    int a = 0, b = 0;
    RoutineHandle ha = host.StartRoutine(Forever(&a));
    RoutineHandle hb = host.StartRoutine(Forever(&b));
    app.RunFrames(2);
    host.StopRoutine(ha);
    host.StopRoutine(ha);  // twice is fine
    // An empty handle is accepted as well and stops nothing.
    host.StopRoutine(RoutineHandle{});
    app.RunFrames(2);
    // Both tick once a frame: 2 each when the first is stopped, then 2 more for the second alone.
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 4);
    EXPECT_FALSE(ha);
    EXPECT_TRUE(hb);
}

TEST(Routine, AFailingRoutineStopsWithAnErrorInsteadOfCrashing) {
    Application app;
    auto failing = []() -> Routine {
        // Without this wait the exception would be thrown inside the starting call; with it, the
        // throw comes while a frame is running, and the frames must go on.
        co_await WaitForSeconds(0.0);
        throw std::runtime_error("boom");
    };
    RoutineHandle h = StartRoutine(failing());
    app.RunFrames(2);
    EXPECT_FALSE(h);
}

// A wait or a delayed destruction of NaN or negative seconds would never resume (NaN compares
// false) or mean nothing: it counts as 0, and the log says so.
TEST(Routine, ANaNOrNegativeWaitCountsAsZeroWithAWarning) {
    for (double seconds : {std::numeric_limits<double>::quiet_NaN(), -1.0, -0.0}) {
        SCOPED_TRACE(seconds);
        Application app;
        app.Frame();
        LogCapture log;
        const std::uint64_t start = Time::FrameCount();
        std::uint64_t resumed = 0;
        StartRoutine(MarkFrameAfter(seconds, &resumed));
        auto& victim = SceneObject::Create("Victim");
        Ref<SceneObject> victimRef(victim);
        Destroy(victim, seconds);
        app.RunFrames(3);
        EXPECT_EQ(resumed, start + 1) << "resumes as a wait of 0 does: next frame";
        EXPECT_FALSE(victimRef);
        // -0 is a wait of 0 and says nothing.
        const std::size_t warnings = std::signbit(seconds) && seconds == 0.0 ? 0u : 2u;
        // A bad value is reported twice, once by the wait and once by the delayed destruction.
        // Minus one has its sign bit set too, so the comparison with 0 is what singles out -0; NaN
        // fails that comparison.
        EXPECT_EQ(log.Texts(LogLevel::Warning).size(), warnings);
    }
}

namespace {
// A depth of n makes n + 1 routines, each adding one to the count as it ends. Each link holds the
// next in its own coroutine frame, and only the innermost waits on time.
Routine NestedChain(int depth, int* ended) {
    if (depth == 0) {
        co_await WaitForSeconds(0.0);
    } else {
        Routine inner = NestedChain(depth - 1, ended);
        co_await inner;
    }
    ++*ended;
}
}  // namespace

// Starting a chain of nested routines and its ending all at once take no stack per link, in
// every build (the sanitizer build overflowed near 55 000 links when each link was a call).
TEST(Routine, ALongChainOfNestedRoutinesStartsAndEndsWithoutDeepStacks) {
    constexpr int kDepth = 100000;
    Application app;
    int ended = 0;
    // The whole chain starts inside this call, down to the innermost wait. When that wait resumes,
    // every link ends in turn, so two frames are enough.
    RoutineHandle h = StartRoutine(NestedChain(kDepth, &ended));
    EXPECT_TRUE(h);
    app.RunFrames(2);
    EXPECT_EQ(ended, kDepth + 1);
    EXPECT_FALSE(h);
}
