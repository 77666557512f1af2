/*
 * Finds a control's centre on screen and queues a pointer press and release at a point, on finger
 * 0.
 */
#include "engine/platform/ui_press.h"

#include "engine/canvas/ui_rect.h"
#include "engine/platform/headless_platform.h"
#include "engine/scene/scene_object.h"
#include "engine/time/time.h"

namespace Engine {

glm::vec2 ScreenCenterOf(const Component& control) {
    const UiRect* r = control.GetSceneObject().GetComponent<UiRect>();
    return r ? r->ScreenCenter() : glm::vec2(-1.0f);
}

void TapScreenPoint(HeadlessPlatform& platform, const glm::vec2& screen) {
    // With FrameCount() at 10, down is queued for 11 and up for 12.
    const std::uint64_t next = Time::FrameCount() + 1;
    platform.PushAt(next, {PlatformEvent::Kind::PointerDown, 0, screen});
    platform.PushAt(next + 1, {PlatformEvent::Kind::PointerUp, 0, screen});
}

}  // namespace Engine
