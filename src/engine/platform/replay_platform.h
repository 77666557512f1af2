#pragma once
// ReplayPlatform: plays an InputRecording back — each frame gets the recorded delta, screen
// size and events, so the game runs the recorded frames again exactly. Headless it draws
// nothing; given a display (a window) it draws there, and the display's own events (the
// viewer's keys, the close button) are kept apart for whoever drives the replay: they never
// reach the game. The display is borrowed and must outlive this platform.

#include <cstdint>
#include <vector>

#include "engine/platform/input_recording.h"

namespace Engine {

class ReplayPlatform : public Platform {
public:
    explicit ReplayPlatform(InputRecording recording, Platform* display = nullptr);

    bool IsHeadless() const override { return display_ == nullptr; }
    // Moves on to the next recorded frame (past the end: the last delta, no events).
    double NextFrameDelta() override;
    void PollEvents(std::vector<PlatformEvent>& out) override;
    void Draw() override;
    glm::ivec2 ScreenSize() const override { return screen_; }
    // Scripted input on top of the recording (nothing in a replay needs it): the next frame.
    void Inject(const PlatformEvent& e) override { injected_.push_back(e); }

    std::uint64_t FramesPlayed() const { return played_; }
    bool Finished() const { return played_ >= recording_.frames; }
    // Off: frames run without being drawn (a fast replay draws one frame in several).
    void SetDrawing(bool on) { drawing_ = on; }
    // The display's events gathered since the last call.
    std::vector<PlatformEvent> TakeDisplayEvents();

private:
    InputRecording recording_;
    Platform* display_;
    std::uint64_t played_ = 0;  // frames begun
    std::size_t delta_ = 0, screenAt_ = 0, event_ = 0;
    double seconds_ = 1.0 / 60.0;
    glm::ivec2 screen_{1080, 1920};
    bool drawing_ = true;
    std::vector<PlatformEvent> injected_;
    std::vector<PlatformEvent> displayEvents_;
};

}  // namespace Engine
