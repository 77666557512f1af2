#pragma once
// ClickSparks: a ring of sparks bursting out where a finger (or the mouse) goes down, on every
// screen, so a press reads as heard before anything answers it. Only drawing: it notes each
// press from the input and draws soft dots over everything, changing nothing. Up to four
// bursts run at once; a fifth press takes the oldest's place.

#include <array>
#include <glm/vec2.hpp>

#include "engine/scene/component.h"

class ClickSparks : public Engine::Cloneable<ClickSparks> {
public:
    static constexpr double kLife = 0.35;  // real seconds a burst lasts
    static constexpr int kSparks = 10;     // dots in a ring

    void OnUpdate() override;  // notes the frame's press
    // The engine's immediate drawing pass of every drawn frame: a headless run draws nothing.
    void OnDrawDebug() override;

    // How many bursts are running.
    int Running() const;

private:
    struct Burst {
        glm::vec2 at{0.0f};  // screen pixels, origin lower left
        double time = -1.0;  // unscaled seconds; < 0 for none
    };
    std::array<Burst, 4> bursts_{};
};
