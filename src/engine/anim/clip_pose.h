#pragma once
// The procedural clips of a hanging monster: how far its model swings, bobs, turns and
// squashes at a moment of a clip. Pure functions of time, so the headless clip state says
// exactly what a window would show.

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace Engine {

enum class ClipMotion : std::uint8_t { Idle, Attack, Laugh, Win };

// About the animator's object (where a unit hangs from its rope).
struct ClipPose {
    glm::vec3 offset{0.0f};   // world units
    float swing = 0.0f;       // radians about the view axis, positive toward where the model faces
    float spin = 0.0f;        // radians about the vertical axis
    glm::vec2 stretch{1.0f};  // x and y scale

    friend bool operator==(const ClipPose&, const ClipPose&) = default;
};

// `time` seconds into a clip of `duration`; `blend` picks the variant (0..1); `idleTime` runs
// on under every clip so the sway never jumps; `phase` shifts the sway per model.
ClipPose EvaluateClip(ClipMotion motion, float time, float duration, float blend, float idleTime,
                      float phase);

}  // namespace Engine
