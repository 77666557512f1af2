#pragma once
// WaitUtils: the shared wait objects every timed sequence waits on
// (`co_await WaitUtils::Wait1Sec;`). A wait object holds no state — each co_await makes its
// own awaiter — so any number of sequences may wait on the same one at once.
//
// Seconds are game time (scaled by the time scale). The name spells the duration with "p" for
// the decimal point, except three whose names do not spell their durations: Wait0p66Sec is
// 0.667 s, Wait1p3Sec is 1.333 s (exactly these values, not 2/3 and 4/3) and Text is 0.08 s.
// Wait0Sec resumes on the next frame; WaitForFrame at the end of this frame, after drawing.

#include "engine/routine/waits.h"

namespace Corvane::Core::Runtime::Utils {

class WaitUtils {
public:
    WaitUtils() = delete;

    static constexpr Engine::WaitForEndOfFrame WaitForFrame{};
    static constexpr Engine::WaitForSeconds Wait0Sec{0.0};
    static constexpr Engine::WaitForSeconds Wait0p001Sec{0.001};
    static constexpr Engine::WaitForSeconds Wait0p005Sec{0.005};
    static constexpr Engine::WaitForSeconds Wait0p01Sec{0.01};
    static constexpr Engine::WaitForSeconds Wait0p02Sec{0.02};
    static constexpr Engine::WaitForSeconds Wait0p015Sec{0.015};
    static constexpr Engine::WaitForSeconds Wait0p03Sec{0.03};
    static constexpr Engine::WaitForSeconds Wait0p05Sec{0.05};
    static constexpr Engine::WaitForSeconds Wait0p1Sec{0.1};
    static constexpr Engine::WaitForSeconds Wait0p12Sec{0.12};
    static constexpr Engine::WaitForSeconds Wait0p15Sec{0.15};
    static constexpr Engine::WaitForSeconds Wait0p2Sec{0.2};
    static constexpr Engine::WaitForSeconds Wait0p25Secs{0.25};
    static constexpr Engine::WaitForSeconds Wait0p3Sec{0.3};
    static constexpr Engine::WaitForSeconds Wait0p35Sec{0.35};
    static constexpr Engine::WaitForSeconds Wait0p4Sec{0.4};
    static constexpr Engine::WaitForSeconds Wait0p5Sec{0.5};
    static constexpr Engine::WaitForSeconds Wait0p55Sec{0.55};
    static constexpr Engine::WaitForSeconds Wait0p6Sec{0.6};
    static constexpr Engine::WaitForSeconds Wait0p66Sec{0.667};
    static constexpr Engine::WaitForSeconds Wait0p7Sec{0.7};
    static constexpr Engine::WaitForSeconds Wait0p8Sec{0.8};
    static constexpr Engine::WaitForSeconds Wait0p9Sec{0.9};
    static constexpr Engine::WaitForSeconds Wait1Sec{1.0};
    static constexpr Engine::WaitForSeconds Wait1p1Sec{1.1};
    static constexpr Engine::WaitForSeconds Wait1p2Sec{1.2};
    static constexpr Engine::WaitForSeconds Wait1p3Sec{1.333};
    static constexpr Engine::WaitForSeconds Wait1p4Sec{1.4};
    static constexpr Engine::WaitForSeconds Wait1p5Sec{1.5};
    static constexpr Engine::WaitForSeconds Wait1p533Sec{1.533};
    static constexpr Engine::WaitForSeconds Wait1p6Sec{1.6};
    static constexpr Engine::WaitForSeconds Wait1p7Sec{1.7};
    static constexpr Engine::WaitForSeconds Wait1p8Sec{1.8};
    static constexpr Engine::WaitForSeconds Wait1p9Sec{1.9};
    static constexpr Engine::WaitForSeconds Wait2Secs{2.0};
    static constexpr Engine::WaitForSeconds Wait3Secs{3.0};
    static constexpr Engine::WaitForSeconds Wait3p5Secs{3.5};
    static constexpr Engine::WaitForSeconds Wait4Secs{4.0};
    static constexpr Engine::WaitForSeconds Wait4p1Sec{4.1};
    static constexpr Engine::WaitForSeconds Wait4p65Secs{4.65};
    static constexpr Engine::WaitForSeconds Wait5Secs{5.0};
    static constexpr Engine::WaitForSeconds Wait8Secs{8.0};
    static constexpr Engine::WaitForSeconds Text{0.08};
};

}  // namespace Corvane::Core::Runtime::Utils
