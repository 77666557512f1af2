#include "engine/time/time.h"

namespace Engine {

namespace {
struct Clock {
    // Game time is base + (frames since the base) * dt * scale, or * the cap while frames are
    // capped; the base moves whenever the frame time, the scale or the capping changes.
    double baseTime = 0.0;
    std::uint64_t baseFrame = 0;
    double segmentDt = -1.0;
    float segmentScale = 1.0f;
    double segmentCap = -1.0;  // the cap in force, or -1 while frames are not capped

    double gameTime = 0.0;
    double unscaledTime = 0.0;
    float deltaTime = 0.0f;
    float unscaledDelta = 0.0f;
    float timeScale = 1.0f;
    std::uint64_t frame = 0;

    bool inFixedStep = false;
    double fixedStepTime = 0.0;
};
Clock g_clock;
}  // namespace

double Time::GameTime() {
    return g_clock.inFixedStep ? g_clock.fixedStepTime : g_clock.gameTime;
}
float Time::DeltaTime() {
    return g_clock.inFixedStep ? FixedDeltaTime() : g_clock.deltaTime;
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

void Time::BeginFrame(double dt, double maxGameDelta) {
    Clock& c = g_clock;
    c.inFixedStep = false;
    const double cap = dt * c.timeScale > maxGameDelta ? maxGameDelta : -1.0;
    if (dt != c.segmentDt || c.timeScale != c.segmentScale || cap != c.segmentCap) {
        c.baseTime = c.gameTime;
        c.baseFrame = c.frame;
        c.segmentDt = dt;
        c.segmentScale = c.timeScale;
        c.segmentCap = cap;
    }
    ++c.frame;
    const auto frames = static_cast<double>(c.frame - c.baseFrame);
    if (cap >= 0.0) {
        c.gameTime = c.baseTime + frames * cap;
        c.deltaTime = static_cast<float>(cap);
    } else {
        c.gameTime = c.baseTime + frames * dt * c.segmentScale;
        c.deltaTime = static_cast<float>(dt * c.segmentScale);
    }
    c.unscaledTime += dt;
    c.unscaledDelta = static_cast<float>(dt);
}

void Time::BeginFixedStep(double stepTime) {
    g_clock.inFixedStep = true;
    g_clock.fixedStepTime = stepTime;
}

void Time::EndFixedStep() {
    g_clock.inFixedStep = false;
}

void Time::Reset() {
    g_clock = Clock{};
}

}  // namespace Engine
