#pragma once
// The hit point bar that units, ropes and planks show: the percentage is current ÷ full × 100
// in 32-bit floating point (divided first, then multiplied), written truncated toward zero
// with "%", the fill's x scale is the percentage ÷ 100, and the bar hides at 0 or below.

#include <cstdint>
#include <string>

namespace Engine {
class SceneObject;
class TextLabel;
}  // namespace Engine

namespace HitPointBar {

float Percent(std::int32_t hp, std::int32_t full);
// "66%", "-50%". A percentage out of the int32 range saturates, NaN reads as 0 (full hit
// points of 0, which the data check refuses, must not turn into undefined behaviour).
std::string Text(float percent);
// Text, fill and visibility from the hit points; any part may be missing.
void Refresh(std::int32_t hp, std::int32_t full, Engine::TextLabel* text, Engine::SceneObject* fill,
             Engine::SceneObject* bar);

}  // namespace HitPointBar
