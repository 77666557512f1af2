#pragma once
// TouchInput: the touch service. Each frame, after the physics steps and before OnUpdate, it
// tells its subscribers, in subscription order:
//   1. finger down, for fingers that touched the screen this frame;
//   2. finger update, for every finger touching at the end of this frame (new ones included);
//   3. finger up, for fingers released this frame (they get no update).
// A press and release inside one frame gives a down and an up, no update. A release and a new
// press of the same finger inside one frame gives the up this frame and the down (with its
// update) next frame: the press and that finger's later events wait one frame. The mouse's left
// button is finger 0; real touches are fingers 1 and up.
//
// Connections: a handler stays subscribed until it unsubscribes (components do so in
// OnDisable). A handler that is an engine object and was destroyed without unsubscribing is
// skipped and forgotten.

#include <glm/glm.hpp>
#include <vector>

#include "engine/devices/input.h"
#include "engine/scene/ref.h"

namespace Engine {

struct Finger {
    int index = 0;
    glm::vec2 screenPosition{0.0f};
    glm::vec2 lastScreenPosition{0.0f};   // at the previous notification
    glm::vec2 startScreenPosition{0.0f};  // where it went down
    bool isTouching = false;
};

class ITouchHandler {
public:
    virtual ~ITouchHandler() = default;
    virtual void OnFingerDown(const Finger& /*finger*/) {}
    virtual void OnFingerUpdate(const Finger& /*finger*/) {}
    virtual void OnFingerUp(const Finger& /*finger*/) {}
};

class TouchInput {
public:
    static void Subscribe(ITouchHandler& handler);  // a second subscription is ignored
    static void Unsubscribe(ITouchHandler& handler);
    static bool IsSubscribed(const ITouchHandler& handler);
    // Fingers touching now.
    static std::vector<Finger> Fingers();

    // A finger moved by code instead of a screen (keys and gamepads aim through one): its
    // press, moves and release arrive with the next frame's events, after the platform's, and
    // then go every way a real finger's do. Screen points; `finger` must be one no screen uses
    // (kVirtualFinger and up).
    static constexpr int kVirtualFinger = 1000;
    static void PressVirtual(int finger, glm::vec2 screen);
    static void MoveVirtual(int finger, glm::vec2 screen);
    static void ReleaseVirtual(int finger, glm::vec2 screen);

private:
    friend class Application;
    // This frame's events (start of frame), then the notifications (after the physics).
    static void BeginFrame(const std::vector<PlatformEvent>& events);
    static void Dispatch();
    static void Reset();
};

}  // namespace Engine
