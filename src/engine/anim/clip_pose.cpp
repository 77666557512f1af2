#include "engine/anim/clip_pose.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

constexpr float kTau = 6.28318531f;

float Smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// 0 → 1 over the first and 1 → 0 over the last `edge` seconds: clips ease in from the idle
// sway and back out to it.
float Envelope(float time, float duration, float edge) {
    if (duration <= 0.0f) return 0.0f;
    return Smooth(time / edge) * Smooth((duration - time) / edge);
}

ClipPose Idle(float t, float phase) {
    ClipPose p;
    p.swing = 0.07f * std::sin(kTau * t / 2.6f + phase);
    const float breathe = std::sin(kTau * t / 1.4f + phase * 1.7f);
    p.offset.y = 0.025f * breathe;
    p.stretch = {1.0f - 0.015f * breathe, 1.0f + 0.03f * breathe};
    return p;
}

// Wind back slowly for most of the clip, then throw forward and settle: the forward swing
// peaks at 80 % of the clip, so a 1 s clip lets go just as a throw 0.8 s after the trigger
// leaves the hand, and the wait before it reads as the wind-up.
ClipPose Attack(float t, float duration) {
    ClipPose p;
    const float u = duration > 0.0f ? t / duration : 1.0f;
    const float back = Smooth(u / 0.6f) * (1.0f - Smooth((u - 0.64f) / 0.12f));
    const float throwing = Smooth((u - 0.64f) / 0.14f) * (1.0f - Smooth((u - 0.82f) / 0.18f));
    // A tremble of held strength near the top of the wind-up.
    const float strain = back * back * 0.03f * std::sin(kTau * 9.0f * t);
    p.swing = -0.42f * back + 0.55f * throwing + strain;
    p.stretch = {1.0f + 0.14f * throwing - 0.04f * back, 1.0f - 0.08f * throwing + 0.07f * back};
    return p;
}

// Shaking with laughter (blend 0) or bouncing with it (blend 1).
ClipPose Laugh(float t, float blend) {
    ClipPose p;
    const float b = std::clamp(blend, 0.0f, 1.0f);
    p.swing = (1.0f - b) * 0.16f * std::sin(kTau * 5.0f * t);
    const float hop = std::abs(std::sin(kTau * 2.5f * t));
    p.offset.y = (0.08f + 0.14f * b) * hop;
    p.stretch = {1.0f + 0.06f * (1.0f - hop), 1.0f + 0.08f * hop};
    return p;
}

// Cheering on a loop: jumps with a full turn (blend below a half) or with a wave.
ClipPose Win(float t, float blend) {
    ClipPose p;
    constexpr float period = 0.9f;
    const float cycle = std::fmod(std::max(t, 0.0f), period) / period;
    const float jump = std::sin(3.14159265f * cycle);
    p.offset.y = 0.35f * jump;
    p.stretch = {1.0f - 0.06f * jump, 1.0f + 0.1f * jump};
    if (blend < 0.5f)
        p.spin = kTau * Smooth(cycle);
    else
        p.swing = 0.3f * std::sin(kTau * cycle);
    return p;
}

ClipPose Mix(const ClipPose& a, const ClipPose& b, float w) {
    ClipPose p;
    p.offset = a.offset + (b.offset - a.offset) * w;
    p.swing = a.swing + (b.swing - a.swing) * w;
    p.spin = a.spin + (b.spin - a.spin) * w;
    p.stretch = a.stretch + (b.stretch - a.stretch) * w;
    return p;
}

}  // namespace

ClipPose EvaluateClip(ClipMotion motion, float time, float duration, float blend, float idleTime,
                      float phase) {
    const ClipPose idle = Idle(idleTime, phase);
    switch (motion) {
        case ClipMotion::Idle:
            return idle;
        case ClipMotion::Attack:
            return Mix(idle, Attack(time, duration), Envelope(time, duration, 0.08f));
        case ClipMotion::Laugh:
            return Mix(idle, Laugh(time, blend), Envelope(time, duration, 0.12f));
        case ClipMotion::Win:
            // A looping cheer only eases in.
            return Mix(idle, Win(time, blend), Smooth(time / 0.15f));
    }
    return idle;
}

}  // namespace Engine
