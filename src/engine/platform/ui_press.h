#pragma once
// Pressing the UI as a player would: through screen coordinates and the platform's input,
// never by calling a control. Tests and the autoplay bot use these.

#include <glm/glm.hpp>

namespace Engine {

class Component;
class HeadlessPlatform;

// The screen point at the centre of a control's rectangle (the UiRect on its object), or
// (-1, -1) when it has none.
glm::vec2 ScreenCenterOf(const Component& control);

// Queues a tap of the pointer (finger 0): down at the start of the next frame, up at the start
// of the one after. Run two frames for the click to happen.
void TapScreenPoint(HeadlessPlatform& platform, const glm::vec2& screen);

}  // namespace Engine
