#include "engine/time/time.h"

namespace Engine {

namespace {
struct Clock {
    // Game time is base + (frames since the base) * dt * scale; the base moves whenever the
    // frame time or the scale changes.
    double baseTime = 0.0;
    std::uint64_t baseFrame = 0;
    double segmentDt = -1.0;
    float segmentScale = 1.0f;

    double gameTime = 0.0;
    double unscaledTime = 0.0;
    float deltaTime = 0.0f;
    float unscaledDelta = 0.0f;
    float timeScale = 1.0f;
    std::uint64_t frame = 0;
};
Clock g_clock;
}  // namespace

double Time::GameTime() {
    return g_clock.gameTime;
}
float Time::DeltaTime() {
    return g_clock.deltaTime;
}
float Time::UnscaledDeltaTime() {
    return g_clock.unscaledDelta;
}
double Time::UnscaledTime() {
    return g_clock.unscaledTime;
}
float Time::TimeScale() {
    return g_clock.timeScale;
}
void Time::SetTimeScale(float scale) {
    g_clock.timeScale = scale > 0.0f ? scale : 0.0f;
}
std::uint64_t Time::FrameCount() {
    return g_clock.frame;
}

void Time::BeginFrame(double dt) {
    Clock& c = g_clock;
    if (dt != c.segmentDt || c.timeScale != c.segmentScale) {
        c.baseTime = c.gameTime;
        c.baseFrame = c.frame;
        c.segmentDt = dt;
        c.segmentScale = c.timeScale;
    }
    ++c.frame;
    c.gameTime = c.baseTime + static_cast<double>(c.frame - c.baseFrame) * dt * c.segmentScale;
    c.unscaledTime += dt;
    c.unscaledDelta = static_cast<float>(dt);
    c.deltaTime = static_cast<float>(dt * c.segmentScale);
}

void Time::Reset() {
    g_clock = Clock{};
}

}  // namespace Engine
