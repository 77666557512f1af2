#pragma once
// Time: the frame clock. Game time is scaled by the time scale and read as "the time at the
// start of this frame". It is a double computed from the frame count while the frame time and
// scale stay the same (headless runs accumulate no rounding error), so a 0.8 s wait is exactly
// 48 frames at 60 fps.
//
// A frame advances game time by at most the catch-up cap of fixed steps (8 x 0.02 s): after a
// stall (a restored window, a debugger) game time, waits and physics stay together. Real time
// (the unscaled values) is not capped. Inside a fixed step, DeltaTime() is the fixed step and
// GameTime() that step's own time.

#include <cstdint>

namespace Engine {

class Time {
public:
    static constexpr double kFixedDeltaTime = 0.02;  // seconds of game time per physics step

    static double GameTime();  // scaled seconds since start, at this frame's (or step's) start
    static float DeltaTime();  // scaled seconds since the previous frame (or the fixed step)
    static float UnscaledDeltaTime();
    static double UnscaledTime();
    static float FixedDeltaTime() { return static_cast<float>(kFixedDeltaTime); }
    static float TimeScale();
    static void SetTimeScale(float scale);  // negative scales are taken as 0
    static std::uint64_t FrameCount();      // frames begun so far; 1 during the first frame

private:
    friend class Application;
    // Starts the next frame after `unscaledDelta` seconds of real (or simulated) time,
    // advancing game time by at most `maxGameDelta` seconds.
    static void BeginFrame(double unscaledDelta, double maxGameDelta);
    // The fixed step that ends at `stepTime` seconds of game time runs now.
    static void BeginFixedStep(double stepTime);
    static void EndFixedStep();
    static void Reset();
};

}  // namespace Engine
