/*
 * Plays a recording back as a platform. NextFrameDelta advances the frame count and PollEvents
 * then hands out that frame's events, through cursors that only move forward, so the lists must be
 * sorted by frame.
 */
#include "engine/platform/replay_platform.h"

#include <utility>

namespace Engine {

ReplayPlatform::ReplayPlatform(InputRecording recording, Platform* display)
    : recording_(std::move(recording)), display_(display) {
    // Scenes lay out against the screen before the first frame: the recorded first size.
    if (!recording_.screens.empty()) screen_ = recording_.screens.front().size;
    if (!recording_.deltas.empty()) seconds_ = recording_.deltas.front().seconds;
}

double ReplayPlatform::NextFrameDelta() {
    const std::uint64_t frame = played_++;
    // An entry holds until the next one: with entries at frames 0 and 5, frames 0 to 4 get the
    // first delta.
    while (delta_ < recording_.deltas.size() && recording_.deltas[delta_].frame <= frame)
        seconds_ = recording_.deltas[delta_++].seconds;
    while (screenAt_ < recording_.screens.size() && recording_.screens[screenAt_].frame <= frame)
        screen_ = recording_.screens[screenAt_++].size;
    return seconds_;
}

void ReplayPlatform::PollEvents(std::vector<PlatformEvent>& out) {
    // played_ already counts the current frame, hence the minus one; the zero test keeps the
    // unsigned value from wrapping.
    const std::uint64_t frame = played_ == 0 ? 0 : played_ - 1;
    while (event_ < recording_.events.size() && recording_.events[event_].frame <= frame)
        out.push_back(recording_.events[event_++].event);
    out.insert(out.end(), injected_.begin(), injected_.end());
    injected_.clear();
    // The display's own events are kept apart from out, so live input doesn't mix into the replay.
    if (display_) display_->PollEvents(displayEvents_);
}

void ReplayPlatform::Draw() {
    if (display_ && drawing_) display_->Draw();
}

std::vector<PlatformEvent> ReplayPlatform::TakeDisplayEvents() {
    return std::exchange(displayEvents_, {});
}

}  // namespace Engine
