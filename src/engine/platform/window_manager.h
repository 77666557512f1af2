#pragma once
// Whether a window manager looks after the window: fullscreen through SDL asks it to cover the
// screen, and with none (a bare X server, a kiosk) nothing would happen.

struct SDL_Window;

namespace Engine {

// False only when the window is on X and the X server has no window manager; true elsewhere
// (another video driver, or no way to ask), where SDL's own fullscreen is trusted.
bool WindowManagerRuns(SDL_Window* window);

}  // namespace Engine
