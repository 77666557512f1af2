#pragma once
// HitPointBarView: on the root of a hit point bar, it takes the bar away a few seconds after
// the last hit that showed or changed it, so bars do not pile up over the formations, and
// keeps a shown bar inside the main camera's view (a unit hanging at the screen's edge shows
// its whole bar, moved in just far enough). Only the drawing changes: the bar is shown and
// refreshed by its unit, rope or plank as before.

#include <glm/vec3.hpp>
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace Engine {
class TextLabel;
}

class HitPointBarView : public Engine::Cloneable<HitPointBarView> {
public:
    static constexpr float kShowSeconds = 3.0f;     // game time after the last change
    static constexpr float kMargin = 0.15f;         // world units kept clear of the view's edge
    static constexpr float kTopPanelShare = 0.12f;  // of the view's height, under the counters

    // Set on the template: the bar's percentage text (a new text means a new hit) and the
    // bar's half width in world units.
    Engine::Ref<Engine::TextLabel> text;
    float halfWidth = 0.4f;
    float halfHeight = 0.15f;

    // After the camera blender has placed the camera for the frame.
    static constexpr int kExecutionOrder = 1003;
    int ExecutionOrder() const override { return kExecutionOrder; }
    void OnEnable() override;
    void OnLateUpdate() override;

private:
    void KeepInView();

    double shownAt_ = 0.0;
    std::string lastText_;
    glm::vec3 nudge_{0.0f};
};
