/*
 * Keeps a shared list of enabled cameras, from which the main and inset views are picked, and
 * converts points between screen, viewport and world space. Screen conversions rest on
 * PixelRect(), world conversions on ViewCentre() and the half extents of the view. The two
 * directions undo each other only while they share these values, so a change to one must be made
 * in its counterpart too.
 */
#include "engine/view/camera.h"

#include <algorithm>
#include <vector>

#include "engine/devices/input.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"

namespace Engine {

namespace {
// Cameras in the order they were enabled; small, so a walk is the lookup.
std::vector<Ref<Camera>>& EnabledCameras() {
    static std::vector<Ref<Camera>> cameras;
    return cameras;
}
}  // namespace

// The walk goes on after a fallback is found, because a tagged camera enabled later still wins.
// Inset cameras are passed over as fallback, so with nothing but an inset active the result is
// nullptr.
Camera* Camera::Main() {
    Camera* first = nullptr;
    for (const Ref<Camera>& r : EnabledCameras()) {
        Camera* c = r.Get();
        if (!c || !c->IsActiveAndEnabled()) continue;
        if (c->GetSceneObject().CompareTag(kMainCameraTag)) return c;
        if (!first && !c->GetSceneObject().CompareTag(kInsetCameraTag)) first = c;
    }
    return first;
}

Camera* Camera::Inset() {
    for (const Ref<Camera>& r : EnabledCameras()) {
        Camera* c = r.Get();
        if (c && c->IsActiveAndEnabled() && c->GetSceneObject().CompareTag(kInsetCameraTag))
            return c;
    }
    return nullptr;
}

void Camera::OnEnable() {
    auto& list = EnabledCameras();
    // Entries whose camera is gone are dropped here, so the list does not fill up with dead
    // references.
    std::erase_if(list, [](const Ref<Camera>& r) { return !r; });
    list.emplace_back(this);
}

void Camera::OnDisable() {
    std::erase_if(EnabledCameras(), [this](const Ref<Camera>& r) { return !r || r.Get() == this; });
}

Rect Camera::PixelRect() const {
    const glm::vec2 screen = Input::ScreenSize();
    Rect r{viewportRect.x * screen.x, viewportRect.y * screen.y, viewportRect.width * screen.x,
           viewportRect.height * screen.y};
    // Aspect() and ScreenToViewportPoint() divide by these, so neither may be zero.
    r.width = std::max(r.width, 1.0f);
    r.height = std::max(r.height, 1.0f);
    return r;
}

float Camera::Aspect() const {
    const Rect r = PixelRect();
    return r.width / r.height;
}

glm::vec3 Camera::ViewCentre() const {
    const Transform& t = GetTransform();
    const glm::vec3 at = t.Position();
    // With size 5, a framed aspect of 0.5 and a view aspect of 2, the half-width grows from 2.5 to
    // 10, so extra is 7.5. Sliding the full 7.5 right puts the left edge at -10 + 7.5 = -2.5, just
    // where the framed view had it.
    const float extra = orthographicSize * (Aspect() - framedAspect);  // half-width gained
    // Written as a negated test so that a NaN also returns here; past this line extra is positive,
    // which keeps the clamp bounds in order.
    if (framedAspect <= 0.0f || !(extra > 0.0f)) return at;
    const glm::vec3 right = t.Right();
    // The focus borrows the camera's own y and z, so only the difference in x counts.
    const float along = glm::dot(glm::vec3(wideFocusX, at.y, at.z) - at, right);
    return at + right * std::clamp(along, -extra, extra);
}

glm::vec3 Camera::ScreenToViewportPoint(const glm::vec3& s) const {
    const Rect r = PixelRect();
    return {(s.x - r.x) / r.width, (s.y - r.y) / r.height, s.z};
}

glm::vec3 Camera::ViewportToScreenPoint(const glm::vec3& v) const {
    const Rect r = PixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& v) const {
    const Transform& t = GetTransform();
    const float halfHeight = orthographicSize;
    const float halfWidth = orthographicSize * Aspect();
    // Viewport 0.5 is the centre: an x of 1 gives (1 - 0.5) * 2 = 1 half-width to the right.
    return ViewCentre() + t.Right() * ((v.x - 0.5f) * 2.0f * halfWidth) +
           t.Up() * ((v.y - 0.5f) * 2.0f * halfHeight) + t.Forward() * v.z;
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& w) const {
    const Transform& t = GetTransform();
    const glm::vec3 d = w - ViewCentre();
    const float halfHeight = orthographicSize;
    const float halfWidth = orthographicSize * Aspect();
    return {glm::dot(d, t.Right()) / (2.0f * halfWidth) + 0.5f,
            glm::dot(d, t.Up()) / (2.0f * halfHeight) + 0.5f, glm::dot(d, t.Forward())};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& s) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(s));
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& w) const {
    return ViewportToScreenPoint(WorldToViewportPoint(w));
}

}  // namespace Engine
