// The shared waits: each lasts what its name says (three exceptions), they hold no state, and
// WaitForFrame is the end of the frame.

#include "core/utils/wait_utils.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/application.h"
#include "engine/platform/headless_platform.h"
#include "engine/routine/routine_scheduler.h"
#include "engine/time/time.h"
#include "support/recorder.h"

using Corvane::Core::Runtime::Utils::WaitUtils;
using namespace Engine;

namespace {

// Checks the shared wait objects in two ways: by the seconds they store and by when a routine that
// awaits them resumes. The timing tests start MarkResume on an application with a known frame
// length, run enough frames, and compare the game time it wrote with the time read just before the
// start. The last test orders resumes against a component's callbacks through a journal instead.
// The output pointer must outlive the routine, which writes through it after the wait.
Routine MarkResume(const WaitForSeconds& wait, double* resumedAt) {
    co_await wait;
    *resumedAt = Time::GameTime();
}

}  // namespace

TEST(WaitUtils, EveryWaitLastsItsNamedDuration) {
    struct Case {
        const char* name;
        // A reference, so the shared object itself is checked and not a copy of it.
        const WaitForSeconds& wait;
        double seconds;
    };
    using W = WaitUtils;
    const Case cases[] = {
        {"Wait0Sec", W::Wait0Sec, 0.0},
        {"Wait0p001Sec", W::Wait0p001Sec, 0.001},
        {"Wait0p005Sec", W::Wait0p005Sec, 0.005},
        {"Wait0p01Sec", W::Wait0p01Sec, 0.01},
        {"Wait0p02Sec", W::Wait0p02Sec, 0.02},
        {"Wait0p015Sec", W::Wait0p015Sec, 0.015},
        {"Wait0p03Sec", W::Wait0p03Sec, 0.03},
        {"Wait0p05Sec", W::Wait0p05Sec, 0.05},
        {"Wait0p1Sec", W::Wait0p1Sec, 0.1},
        {"Wait0p12Sec", W::Wait0p12Sec, 0.12},
        {"Wait0p15Sec", W::Wait0p15Sec, 0.15},
        {"Wait0p2Sec", W::Wait0p2Sec, 0.2},
        {"Wait0p25Secs", W::Wait0p25Secs, 0.25},
        {"Wait0p3Sec", W::Wait0p3Sec, 0.3},
        {"Wait0p35Sec", W::Wait0p35Sec, 0.35},
        {"Wait0p4Sec", W::Wait0p4Sec, 0.4},
        {"Wait0p5Sec", W::Wait0p5Sec, 0.5},
        {"Wait0p55Sec", W::Wait0p55Sec, 0.55},
        {"Wait0p6Sec", W::Wait0p6Sec, 0.6},
        {"Wait0p66Sec", W::Wait0p66Sec, 0.667},
        {"Wait0p7Sec", W::Wait0p7Sec, 0.7},
        {"Wait0p8Sec", W::Wait0p8Sec, 0.8},
        {"Wait0p9Sec", W::Wait0p9Sec, 0.9},
        {"Wait1Sec", W::Wait1Sec, 1.0},
        {"Wait1p1Sec", W::Wait1p1Sec, 1.1},
        {"Wait1p2Sec", W::Wait1p2Sec, 1.2},
        {"Wait1p3Sec", W::Wait1p3Sec, 1.333},
        {"Wait1p4Sec", W::Wait1p4Sec, 1.4},
        {"Wait1p5Sec", W::Wait1p5Sec, 1.5},
        {"Wait1p533Sec", W::Wait1p533Sec, 1.533},
        {"Wait1p6Sec", W::Wait1p6Sec, 1.6},
        {"Wait1p7Sec", W::Wait1p7Sec, 1.7},
        {"Wait1p8Sec", W::Wait1p8Sec, 1.8},
        {"Wait1p9Sec", W::Wait1p9Sec, 1.9},
        {"Wait2Secs", W::Wait2Secs, 2.0},
        {"Wait3Secs", W::Wait3Secs, 3.0},
        {"Wait3p5Secs", W::Wait3p5Secs, 3.5},
        {"Wait4Secs", W::Wait4Secs, 4.0},
        {"Wait4p1Sec", W::Wait4p1Sec, 4.1},
        {"Wait4p65Secs", W::Wait4p65Secs, 4.65},
        {"Wait5Secs", W::Wait5Secs, 5.0},
        {"Wait8Secs", W::Wait8Secs, 8.0},
        {"Text", W::Text, 0.08},
    };
    // A wait added to the table without changing this count stops the build.
    static_assert(std::size(cases) == 43, "with WaitForFrame, all 44");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Exact comparison works because equal decimal literals give equal doubles; 0.1 kept as a
        // float would fail.
        EXPECT_EQ(c.wait.Seconds(), c.seconds);
    }
}

TEST(WaitUtils, TheRoundedNamesWaitTheirRealDurations) {
    // Wait1p3Sec is 1.333 s and Wait0p66Sec 0.667 s, not 1.3 s and 0.66 s: at 1 ms frames the
    // resume lands in the millisecond after the real duration.
    struct Case {
        const char* name;
        const WaitForSeconds& wait;
        double seconds;
    };
    for (Case c : {Case{"Wait1p3Sec", WaitUtils::Wait1p3Sec, 1.333},
                   Case{"Wait0p66Sec", WaitUtils::Wait0p66Sec, 0.667},
                   Case{"Text", WaitUtils::Text, 0.08}}) {
        SCOPED_TRACE(c.name);
        Application app(std::make_unique<HeadlessPlatform>(0.001));
        app.Frame();
        // Read after a first frame, so the wait is measured from the clock the routine starts on.
        const double start = Time::GameTime();
        // Stays negative if the routine never resumes, which then fails the lower bound.
        double resumedAt = -1.0;
        StartRoutine(MarkResume(c.wait, &resumedAt));
        // Ten extra frames of 1 ms leave room for the resume to happen.
        app.RunSeconds(c.seconds + 0.01);
        // The tiny slack absorbs rounding from adding up many frame times.
        EXPECT_GE(resumedAt - start, c.seconds - 1e-9);
        // For Wait1p3Sec the resume must fall from 1.333 up to 1.334 s, so a wait of 1.3 s fails
        // the lower bound.
        EXPECT_LT(resumedAt - start, c.seconds + 0.001);
    }
}

TEST(WaitUtils, TwoSequencesOnOneSharedWaitEachResumeAfterTheirOwnSecond) {
    Application app;  // 60 fps
    app.Frame();
    double firstStart = Time::GameTime(), firstResumed = -1.0;
    StartRoutine(MarkResume(WaitUtils::Wait1Sec, &firstResumed));
    // 30 frames at 60 fps put the second start 0.5 s after the first, while the first wait is
    // still running.
    app.RunFrames(30);
    double secondStart = Time::GameTime(), secondResumed = -1.0;
    StartRoutine(MarkResume(WaitUtils::Wait1Sec, &secondResumed));
    app.RunSeconds(2.0);
    EXPECT_NEAR(firstResumed - firstStart, 1.0, 1e-9);
    EXPECT_NEAR(secondResumed - secondStart, 1.0, 1e-9);
    // If the second await restarted or shortened the first, the gap would no longer be the 0.5 s
    // between the starts.
    EXPECT_NEAR(secondResumed - firstResumed, 0.5, 1e-9);
}

TEST(WaitUtils, WaitForFrameResumesAtTheEndOfTheSameFrameAndWait0SecOnTheNext) {
    static_assert(
        std::is_same_v<std::remove_cv_t<decltype(WaitUtils::WaitForFrame)>, WaitForEndOfFrame>);
    TestSupport::Journal j;
    Application app;
    auto& rec = SceneObject::Create("A").AddComponent<TestSupport::Recorder>(&j, "a");
    // Captures nothing and takes the journal as a parameter: a coroutine keeps its parameters in
    // its own frame, but reaches captures through the lambda object.
    auto endOfFrame = [](TestSupport::Journal* journal) -> Routine {
        co_await WaitUtils::WaitForFrame;
        journal->push_back("WaitForFrame@" + std::to_string(Time::FrameCount()));
        co_await WaitUtils::Wait0Sec;
        journal->push_back("Wait0Sec@" + std::to_string(Time::FrameCount()));
    };
    app.Frame();  // frame 1
    rec.onUpdate = [&](TestSupport::Recorder& self) {
        self.onUpdate = nullptr;
        self.StartRoutine(endOfFrame(&j));
    };
    // Drops what frame 1 recorded, so the expected list begins with frame 2.
    j.clear();
    app.RunFrames(2);  // frames 2 and 3
    // In frame 2 the routine starts during OnUpdate yet resumes after OnLateUpdate. Its zero wait,
    // begun at the end of frame 2, resumes in frame 3 between OnUpdate and OnLateUpdate.
    EXPECT_EQ(j, (TestSupport::Journal{"a.OnUpdate", "a.OnLateUpdate", "WaitForFrame@2",
                                       "a.OnUpdate", "Wait0Sec@3", "a.OnLateUpdate"}));
}
