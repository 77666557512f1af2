#include "engine/platform/headless_platform.h"

#include <algorithm>

#include "engine/time/time.h"

namespace Engine {

HeadlessPlatform::HeadlessPlatform(double frameSeconds, glm::ivec2 screen)
    : frameSeconds_(frameSeconds > 0 ? frameSeconds : 1.0 / 60.0), screen_(screen) {}

void HeadlessPlatform::Push(const PlatformEvent& e) {
    queue_.push_back({0, e});
}

void HeadlessPlatform::PushAt(std::uint64_t frame, const PlatformEvent& e) {
    queue_.push_back({frame, e});
}

void HeadlessPlatform::PressKey(KeyCode k) {
    PlatformEvent e{PlatformEvent::Kind::KeyDown};
    e.key = k;
    Push(e);
}

void HeadlessPlatform::ReleaseKey(KeyCode k) {
    PlatformEvent e{PlatformEvent::Kind::KeyUp};
    e.key = k;
    Push(e);
}

void HeadlessPlatform::PollEvents(std::vector<PlatformEvent>& out) {
    // Called after the clock moved to the new frame.
    const std::uint64_t frame = Time::FrameCount();
    const auto due = [frame](const Scheduled& s) { return s.frame == 0 || s.frame <= frame; };
    for (const Scheduled& s : queue_) {
        if (due(s)) out.push_back(s.event);
    }
    // In place, so the queue keeps its room: a test or benchmark that moves the pointer every
    // frame costs no allocation per frame.
    std::erase_if(queue_, due);
}

}  // namespace Engine
