#pragma once
// Platform: where frames come from — real time and events from a window, or a scripted clock
// and input queue headless.

#include <glm/glm.hpp>
#include <vector>

#include "engine/devices/input.h"

namespace Engine {

class Platform {
public:
    virtual ~Platform() = default;
    virtual bool IsHeadless() const = 0;
    // Seconds of real (or simulated) time since the previous frame.
    virtual double NextFrameDelta() = 0;
    // This frame's events, in the order they happened.
    virtual void PollEvents(std::vector<PlatformEvent>& out) = 0;
    virtual void Draw() {}
    virtual glm::ivec2 ScreenSize() const = 0;
    // A window's fullscreen switch; a platform without a window only remembers it.
    virtual bool IsFullscreen() const { return fullscreen_; }
    virtual void SetFullscreen(bool on) { fullscreen_ = on; }

    // Scripted input (bots, tools, tests): delivered with the next frame's events.
    virtual void Inject(const PlatformEvent& e) = 0;
    void PressPointer(glm::vec2 p) { Inject({PlatformEvent::Kind::PointerDown, 0, p}); }
    void MovePointer(glm::vec2 p) { Inject({PlatformEvent::Kind::PointerMove, 0, p}); }
    void ReleasePointer(glm::vec2 p) { Inject({PlatformEvent::Kind::PointerUp, 0, p}); }

private:
    bool fullscreen_ = false;
};

}  // namespace Engine
