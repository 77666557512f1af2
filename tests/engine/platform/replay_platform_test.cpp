// Recording a run's input and playing it back: the replayed frames see the same deltas, screen
// sizes and events, in the same frames, as the recorded ones did.

#include "engine/platform/replay_platform.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/platform/application.h"
#include "engine/time/time.h"

namespace {

using Engine::PlatformEvent;
using Kind = PlatformEvent::Kind;

// A window's worth of irregular frames: uneven deltas, a resize, a drag and a key.
class UnevenPlatform : public Engine::Platform {
public:
    bool IsHeadless() const override { return true; }
    // Advances the frame count that PollEvents tests, so the first frame is 1 and the events below
    // depend on this being called once per frame.
    double NextFrameDelta() override {
        ++frame_;
        // The remainder differs for each of the ten recorded frames: frame 1 gives 7 % 11 = 7, so
        // 0.017 s, and frame 2 gives 14 % 11 = 3, so 0.013 s. A replay that shifts or repeats a
        // frame therefore shows up in the deltas.
        return 0.01 + 0.001 * static_cast<double>((frame_ * 7) % 11);
    }
    void PollEvents(std::vector<PlatformEvent>& out) override {
        if (frame_ == 3) out.push_back({Kind::PointerDown, 0, {10.5f, 20.25f}});
        // Two events in one frame: the test compares them by index, so their order must survive
        // the replay too.
        if (frame_ == 4) out.push_back({Kind::PointerMove, 0, {11.0f, 19.0f}});
        if (frame_ == 4) out.push_back({Kind::PointerUp, 0, {11.0f, 19.0f}});
        if (frame_ == 6) {
            PlatformEvent key{Kind::KeyDown};
            key.key = Engine::KeyCode::Space;
            out.push_back(key);
            screen_ = {720, 1280};
        }
    }
    glm::ivec2 ScreenSize() const override { return screen_; }
    void Inject(const PlatformEvent&) override {}

private:
    int frame_ = 0;
    glm::ivec2 screen_{540, 960};
};

// The three vectors grow together, one entry per frame, so the same index means the same frame in
// each.
struct Seen {
    std::vector<double> deltas;
    std::vector<glm::ivec2> screens;
    std::vector<std::vector<PlatformEvent>> events;
    double gameTime = 0.0;
};

Seen RunFramesOn(std::unique_ptr<Engine::Platform> platform, int frames,
                 Engine::InputRecording* record = nullptr) {
    Seen seen;
    Engine::Application app(std::move(platform));
    app.onFrameInput = [&](double delta, glm::ivec2 screen,
                           const std::vector<PlatformEvent>& events) {
        seen.deltas.push_back(delta);
        seen.screens.push_back(screen);
        seen.events.push_back(events);
        if (record) record->AddFrame(delta, screen, events);
    };
    app.RunFrames(frames);
    // Copied while this run's application still exists, since the clock is read through a static
    // call and not from app.
    seen.gameTime = Engine::Time::GameTime();
    return seen;
}

TEST(ReplayPlatform, PlaysTheRecordedFramesBackAsTheyCameAndThenRunsOnQuietly) {
    Engine::InputRecording recording;
    const Seen recorded = RunFramesOn(std::make_unique<UnevenPlatform>(), 10, &recording);
    EXPECT_EQ(recording.frames, 10u);
    EXPECT_EQ(recording.screens.size(), 2u) << "sizes kept only where they change";

    const Seen replayed = RunFramesOn(std::make_unique<Engine::ReplayPlatform>(recording), 10);
    EXPECT_EQ(replayed.deltas, recorded.deltas);
    EXPECT_EQ(replayed.screens, recorded.screens);
    // Stops the test on a mismatch, as the loop below indexes both lists with the recorded size.
    ASSERT_EQ(replayed.events.size(), recorded.events.size());
    for (std::size_t f = 0; f < recorded.events.size(); ++f) {
        SCOPED_TRACE(f);
        ASSERT_EQ(replayed.events[f].size(), recorded.events[f].size());
        for (std::size_t e = 0; e < recorded.events[f].size(); ++e)
            EXPECT_TRUE(replayed.events[f][e] == recorded.events[f][e]);
    }
    EXPECT_EQ(replayed.gameTime, recorded.gameTime) << "the same clock to the bit";

    // Past its end a replay keeps the last delta and size, with no events.
    Engine::ReplayPlatform platform(recording);
    std::vector<PlatformEvent> events;
    // Twelve frames run two past the ten recorded. Clearing before each poll means events holds
    // only what the twelfth one added.
    for (int i = 0; i < 12; ++i) {
        platform.NextFrameDelta();
        events.clear();
        platform.PollEvents(events);
    }
    EXPECT_TRUE(platform.Finished());
    EXPECT_TRUE(events.empty());
    // A thirteenth request still gives frame 10's delta: 70 % 11 = 4, so 0.014 s.
    EXPECT_EQ(platform.NextFrameDelta(), recorded.deltas.back());
    EXPECT_EQ(platform.ScreenSize(), (glm::ivec2{720, 1280}));
}

}  // namespace
