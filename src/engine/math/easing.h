#pragma once
// Easing curves over t in [0, 1]; values outside are clamped first.

#include <algorithm>

namespace Engine {

// Slow start, slow end: 3t² − 2t³. Symmetric, so EaseInOut(0.5) is exactly 0.5.
inline float EaseInOut(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

}  // namespace Engine
