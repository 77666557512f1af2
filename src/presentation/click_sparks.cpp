/*
 * Keeps a fixed set of bursts, each just a place and a start time. OnUpdate writes a press into a
 * slot, and OnDrawDebug computes the whole ring from the burst's age and frees the slot once its
 * life is over.
 */
#include "presentation/click_sparks.h"

#include <algorithm>
#include <cmath>

#include "engine/devices/input.h"
#include "engine/draw/screen_draw.h"
#include "engine/time/time.h"

void ClickSparks::OnUpdate() {
    if (!Engine::Input::GetMouseButtonDown(0)) return;
    // A free slot's time is -1, below that of a running burst, so free slots are taken first and
    // the oldest burst only when none is free.
    Burst* slot = &bursts_[0];
    for (Burst& b : bursts_)
        if (b.time < slot->time) slot = &b;
    *slot = {Engine::Input::PointerPosition(), Engine::Time::UnscaledTime()};
}

int ClickSparks::Running() const {
    return static_cast<int>(
        std::count_if(bursts_.begin(), bursts_.end(), [](const Burst& b) { return b.time >= 0.0; }));
}

void ClickSparks::OnDrawDebug() {
    const double now = Engine::Time::UnscaledTime();
    const glm::vec2 screen = glm::max(glm::vec2(Engine::Input::ScreenSize()), glm::vec2(1.0f));
    const float unit = std::min(screen.x, screen.y) * 0.01f;  // a hundredth of the screen
    for (Burst& b : bursts_) {
        if (b.time < 0.0) continue;
        const float t = static_cast<float>((now - b.time) / kLife);
        // A negative age, from a clock that went back, ends the burst too.
        if (t >= 1.0f || t < 0.0f) {
            b.time = -1.0;
            continue;
        }
        // Out fast, then slowing, while the dots shrink and fade.
        const float ease = 1.0f - (1.0f - t) * (1.0f - t);
        const glm::vec4 colour = {1.0f, 0.95f, 0.7f, 1.0f - t};
        // With a short side of 1080 pixels the unit is 10.8: half goes from 17.3 down to 4.3 while
        // the ring grows to 75.6.
        const float half = unit * (1.6f - 1.2f * t);
        for (int i = 0; i < kSparks; ++i) {
            const float a = 6.2831853f * static_cast<float>(i) / kSparks;
            const glm::vec2 p = b.at + glm::vec2(std::cos(a), std::sin(a)) * (unit * 7.0f * ease);
            // The screen's pixels run up from the bottom, the drawing's down from the top.
            Engine::ScreenDraw::DrawSoftDot({p.x, screen.y - p.y}, half, colour);
        }
    }
}
