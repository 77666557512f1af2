#pragma once
// InputRecording: what a platform gave the game, frame by frame — each frame's delta, the
// screen size and the events. Taken from a running Application (Application::onFrameInput)
// and handed back by ReplayPlatform, it plays the same frames again: with the same seed and
// the same designer data a match comes out bit for bit the same, whatever the real clock did.
// Deltas and screen sizes are kept only where they change, so a headless match at a fixed
// frame time is little more than its events.

#include <cstdint>
#include <vector>

#include "engine/platform/platform.h"

namespace Engine {

struct InputRecording {
    struct DeltaChange {
        std::uint64_t frame;  // from this frame on (0 = the first recorded frame)
        double seconds;
    };
    struct ScreenChange {
        std::uint64_t frame;
        glm::ivec2 size;
    };
    struct Event {
        std::uint64_t frame;
        PlatformEvent event;
    };

    std::uint64_t frames = 0;
    std::vector<DeltaChange> deltas;    // by frame; the first one is at frame 0
    std::vector<ScreenChange> screens;  // by frame; the first one is at frame 0
    std::vector<Event> events;          // by frame; within a frame in the order they came

    // Appends the next frame.
    void AddFrame(double delta, glm::ivec2 screen, const std::vector<PlatformEvent>& frameEvents);
};

bool operator==(const PlatformEvent& a, const PlatformEvent& b);

}  // namespace Engine
