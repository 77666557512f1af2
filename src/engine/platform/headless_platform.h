#pragma once
// HeadlessPlatform: a fixed frame time (1/60 s by default), no drawing, and an input script
// — events queued for a given frame, or for the next one.

#include <cstdint>
#include <vector>

#include "engine/platform/platform.h"

namespace Engine {

class HeadlessPlatform : public Platform {
public:
    explicit HeadlessPlatform(double frameSeconds = 1.0 / 60.0, glm::ivec2 screen = {1080, 1920});

    bool IsHeadless() const override { return true; }
    double NextFrameDelta() override { return frameSeconds_; }
    void PollEvents(std::vector<PlatformEvent>& out) override;
    glm::ivec2 ScreenSize() const override { return screen_; }

    double FrameSeconds() const { return frameSeconds_; }

    // Delivered at the start of the next frame (in queue order).
    void Push(const PlatformEvent& e);
    // Delivered at the start of frame number `frame` (Time::FrameCount() during that frame).
    void PushAt(std::uint64_t frame, const PlatformEvent& e);

    void Inject(const PlatformEvent& e) override { Push(e); }
    void PressKey(KeyCode k);
    void ReleaseKey(KeyCode k);
    void Pause(bool paused) {
        Push({paused ? PlatformEvent::Kind::Pause : PlatformEvent::Kind::Resume});
    }
    void Quit() { Push({PlatformEvent::Kind::Quit}); }

private:
    struct Scheduled {
        std::uint64_t frame;  // 0: the next frame
        PlatformEvent event;
    };
    double frameSeconds_;
    glm::ivec2 screen_;
    std::vector<Scheduled> queue_;
};

}  // namespace Engine
