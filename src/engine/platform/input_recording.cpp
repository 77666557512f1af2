/*
 * Appends frames to a recording, storing a delta or screen size only when it differs from the last
 * one stored.
 */
#include "engine/platform/input_recording.h"

namespace Engine {

void InputRecording::AddFrame(double delta, glm::ivec2 screen,
                              const std::vector<PlatformEvent>& frameEvents) {
    const std::uint64_t frame = frames++;
    // Deltas of 0.016, 0.016 and 0.033 store entries at frames 0 and 2 only.
    if (deltas.empty() || deltas.back().seconds != delta) deltas.push_back({frame, delta});
    if (screens.empty() || screens.back().size != screen) screens.push_back({frame, screen});
    for (const PlatformEvent& e : frameEvents) events.push_back({frame, e});
}

bool operator==(const PlatformEvent& a, const PlatformEvent& b) {
    return a.kind == b.kind && a.finger == b.finger && a.position == b.position && a.key == b.key &&
           a.size == b.size;
}

}  // namespace Engine
