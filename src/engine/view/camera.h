#pragma once
// Camera: the orthographic camera that renders the scene. It looks along its object's forward
// axis (+z unrotated); `orthographicSize` is half the view's height in world units and the
// width follows the view's aspect. The view is `viewportRect` (fractions of the screen, lower
// left at 0, 0) of the screen in pixels.
//
// Points: screen points are pixels (origin lower left, y up) with z the distance in front of
// the camera in world units; viewport points are 0 to 1 across the camera's view, z the same;
// world points are world units. A screen point with z 0 lies on the camera's own plane.

#include <glm/glm.hpp>
#include <string_view>

#include "engine/math/rect.h"
#include "engine/scene/component.h"

namespace Engine {

class Camera : public Cloneable<Camera> {
public:
    // Designer values.
    float orthographicSize = 5.0f;
    Rect viewportRect{0.0f, 0.0f, 1.0f, 1.0f};
    // Moves only the drawn view (a shake), world units: the point conversions below ignore it,
    // so a touch never lands somewhere else because the picture trembles.
    glm::vec2 viewNudge{0.0f};
    // A view wider than the shape the scene was framed for (`framedAspect`, width / height;
    // 0: none) keeps its height and shows more sideways, and its centre slides toward
    // `wideFocusX` as far as it can while all the framed view showed stays in view. So a
    // landscape window keeps every framing of a portrait one and adds what lies around it.
    float framedAspect = 0.0f;
    float wideFocusX = 0.0f;  // world x

    // The main camera: the first active camera tagged "MainCamera", else the first active
    // camera; nullptr when there is none. Cameras count from OnEnable to OnDisable.
    // The tag that marks the main camera.
    static constexpr std::string_view kMainCameraTag = "MainCamera";
    static Camera* Main();
    // A second view drawn over part of the main one (its `viewportRect`), of the same world:
    // the first active camera tagged "InsetCamera"; never the main camera.
    static constexpr std::string_view kInsetCameraTag = "InsetCamera";
    static Camera* Inset();

    // The view in screen pixels. A view with no area (a minimised window) counts as one
    // pixel wide and high so conversions stay finite.
    Rect PixelRect() const;
    float Aspect() const;  // width / height of the view
    // The world point at the view's centre: the camera's position, slid toward the wide focus
    // on a wide view (above). What is drawn and every point conversion use it.
    glm::vec3 ViewCentre() const;

    glm::vec3 ScreenToViewportPoint(const glm::vec3& screen) const;
    glm::vec3 ViewportToScreenPoint(const glm::vec3& viewport) const;
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Engine
