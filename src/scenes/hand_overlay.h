#pragma once
// The hand overlay of a scene (what an editor would have laid out): a screen-space canvas on
// top of every other, carrying the HandController, the hand with its finger picture and drop
// shadow (hidden at start), and the click effect. Two hand types — a bare hand and a white
// glove — each with a raised-finger and a pressing-finger picture, painted at start-up and
// registered as sprites "hand<N>_up" and "hand<N>_down", pivoted on the fingertip.

#include <string>

class HandController;

namespace Scenes {

inline constexpr int kHandTypes = 2;
inline constexpr float kHandTapTime = 0.2f;  // seconds

// Paints the finger pictures (once per run; again is harmless).
void RegisterHandPictures();

// Builds it into the current scene (call from a scene builder); paints the pictures if needed.
HandController& BuildHandOverlay();

std::string HandSpriteName(int type, bool down);

}  // namespace Scenes
