/*
 * Watches the label's text on each late update to restart a timer, then either deactivates the
 * object or shifts it into the main camera's view. The shift is remembered, so the next frame can
 * subtract it and measure from the unshifted place.
 */
#include "combat/hit_point_bar_view.h"

#include <algorithm>

#include "engine/render/text_label.h"
#include "engine/scene/scene_object.h"
#include "engine/time/time.h"
#include "engine/view/camera.h"

void HitPointBarView::OnEnable() {
    shownAt_ = Engine::Time::GameTime();
    if (text) lastText_ = text->text;
}

void HitPointBarView::OnLateUpdate() {
    if (text && text->text != lastText_) {
        lastText_ = text->text;
        shownAt_ = Engine::Time::GameTime();
    }
    if (Engine::Time::GameTime() - shownAt_ >= kShowSeconds) {
        GetSceneObject().SetActive(false);
        return;
    }
    KeepInView();
}

void HitPointBarView::KeepInView() {
    Engine::Transform& t = GetTransform();
    // Where the bar would stand without last frame's nudge.
    const glm::vec3 home = t.Position() - nudge_;
    // Without a main camera the nudge stays zero, which returns a shifted bar to its home.
    glm::vec3 nudge(0.0f);
    if (const Engine::Camera* cam = Engine::Camera::Main()) {
        const glm::vec3 centre = cam->ViewCentre();
        const float halfH = cam->orthographicSize;
        const float halfW = halfH * cam->Aspect();
        const float left = centre.x - halfW + halfWidth + kMargin;
        const float right = centre.x + halfW - halfWidth - kMargin;
        const float bottom = centre.y - halfH + halfHeight + kMargin;
        // The counters cover the top of the screen.
        const float top = centre.y + halfH * (1.0f - 2.0f * kTopPanelShare) - halfHeight;
        // With home.x at 5 and right at 4.5 the nudge is -0.5. When the view is too narrow, left
        // passes right, a range std::clamp does not accept, so the axis is left alone.
        if (left < right) nudge.x = std::clamp(home.x, left, right) - home.x;
        if (bottom < top) nudge.y = std::clamp(home.y, bottom, top) - home.y;
    }
    if (nudge != nudge_) t.SetPosition(home + nudge);
    nudge_ = nudge;
}
