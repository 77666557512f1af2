// Game time across slow frames and inside fixed steps.

#include <gtest/gtest.h>

#include <deque>

#include "engine/platform/application.h"
#include "engine/platform/headless_platform.h"
#include "engine/routine/routine_scheduler.h"
#include "engine/routine/waits.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/ref.h"
#include "engine/time/time.h"

using namespace Engine;

namespace {

// 60 fps, except for the frame deltas queued with Stall.
class StallingPlatform : public HeadlessPlatform {
public:
    void Stall(double seconds) { stalls_.push_back(seconds); }
    double NextFrameDelta() override {
        if (stalls_.empty()) return HeadlessPlatform::NextFrameDelta();
        double d = stalls_.front();
        stalls_.pop_front();
        return d;
    }

private:
    std::deque<double> stalls_;
};

struct StepCounter : Cloneable<StepCounter> {
    int steps = 0;
    struct Sample {
        double gameTime;
        float deltaTime;
    };
    std::vector<Sample> samples;
    void OnFixedStep() override {
        ++steps;
        samples.push_back({Time::GameTime(), Time::DeltaTime()});
    }
};

Routine MarkWhenDone(double seconds, bool* done) {
    co_await WaitForSeconds(seconds);
    *done = true;
}

}  // namespace

// One long frame (a restored window, a debugger) moves game time, waits, delayed destructions
// and physics on together: by at most the catch-up cap of fixed steps.
TEST(FrameTime, ALongFrameAdvancesGameTimeByAtMostTheFixedStepCap) {
    struct Case {
        double stall;
        float timeScale;
        double advance;  // of game time in the stalled frame
        int steps;       // fixed steps in it
    };
    for (Case c : {Case{5.0, 1.0f, 0.16, 8}, Case{0.5, 1.0f, 0.16, 8}, Case{0.1, 1.0f, 0.1, 5},
                   Case{0.1, 2.0f, 0.16, 8}}) {
        SCOPED_TRACE(testing::Message() << c.stall << " s at time scale " << c.timeScale);
        auto platform = std::make_unique<StallingPlatform>();
        StallingPlatform& clock = *platform;
        Application app(std::move(platform));
        Time::SetTimeScale(c.timeScale);
        auto& counter = SceneObject::Create("Counter").AddComponent<StepCounter>();
        app.RunFrames(6);  // 0.1 s of real time: a whole number of fixed steps at any scale
        bool waited = false;
        StartRoutine(MarkWhenDone(2.0, &waited));
        auto& victim = SceneObject::Create("Victim");
        Ref<SceneObject> victimRef(victim);
        Destroy(victim, 2.0);
        const double before = Time::GameTime();
        const int stepsBefore = counter.steps;

        clock.Stall(c.stall);
        app.Frame();
        EXPECT_NEAR(Time::GameTime() - before, c.advance, 1e-9);
        EXPECT_NEAR(Time::DeltaTime(), c.advance, 1e-6);
        EXPECT_NEAR(Time::UnscaledDeltaTime(), c.stall, 1e-6) << "real time is not capped";
        EXPECT_EQ(counter.steps - stepsBefore, c.steps);
        EXPECT_FALSE(waited) << "a 2 s wait is not over";
        EXPECT_TRUE(victimRef) << "nor a 2 s destruction";
    }
}

// Inside a fixed step the clock is the step's: its length and its own time on the 0.02 s grid.
TEST(FrameTime, InsideAFixedStepTimeIsThatStepsOwn) {
    struct Case {
        double frameSeconds;
        int frames;
    };
    for (Case c : {Case{0.1, 3}, Case{1.0 / 60.0, 30}}) {
        SCOPED_TRACE(c.frameSeconds);
        Application app(std::make_unique<HeadlessPlatform>(c.frameSeconds));
        auto& counter = SceneObject::Create("Counter").AddComponent<StepCounter>();
        app.RunFrames(c.frames);
        ASSERT_FALSE(counter.samples.empty());
        for (std::size_t i = 0; i < counter.samples.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_NEAR(counter.samples[i].gameTime, 0.02 * static_cast<double>(i + 1), 1e-9);
            EXPECT_FLOAT_EQ(counter.samples[i].deltaTime, 0.02f);
        }
        // Outside the steps the frame's own values are back.
        EXPECT_NEAR(Time::GameTime(), c.frameSeconds * c.frames, 1e-9);
        EXPECT_FLOAT_EQ(Time::DeltaTime(), static_cast<float>(c.frameSeconds));
    }
}
