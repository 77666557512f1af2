#pragma once
// TargetInset: on a screen too narrow to show the enemy while the player aims, a small second
// view of the enemy's formation in a framed corner, with the throw's whole arc drawn through
// it, so the player sees where the throw meets the target rather than only where it leaves
// the screen. It shows while the dotted preview does (a press, drag or key aim in the player's
// turn) and the enemy's living units are not all in the view; it goes at release. It sits
// clear of the counters at the top and of the power meter at the bottom.
//
// The arc is the same flight the dots sample (the force as the velocity, the physics
// gravity), carried on until it has passed below or beyond the formation.

#include <glm/vec3.hpp>
#include <vector>

#include "engine/math/rect.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "presentation/match_watch.h"

namespace Engine {
class Camera;
class LineRenderer;
class SceneObject;
}  // namespace Engine
class LevelController;

class TargetInset : public Engine::Cloneable<TargetInset> {
public:
    // Of the view, lower left at 0, 0: under the counters, over the enemy marker's track.
    static constexpr Engine::Rect kArea{0.47f, 0.665f, 0.5f, 0.2f};
    static constexpr float kMargin = 1.2f;           // world units around the enemy's units
    static constexpr float kBodyBelow = 1.6f;        // a unit's body hangs below its position
    static constexpr float kArcStep = 1.0f / 30.0f;  // seconds between the arc's points
    static constexpr float kArcSeconds = 6.0f;       // the longest flight drawn

    // Filled by the match feedback's builder (Inset, scenes/match_feedback.cpp): the inset's
    // camera (tagged "InsetCamera", its object inactive while hidden), the arc drawn there
    // alone and its dark edge, and the frame round it on the screen.
    Engine::Ref<Engine::Camera> camera;
    Engine::Ref<Engine::LineRenderer> arc;
    Engine::Ref<Engine::LineRenderer> arcEdge;
    Engine::Ref<Engine::SceneObject> frame;
    Engine::Ref<LevelController> level;  // the enemy's living units

    // After the cameras have moved for the frame and the preview's dots were placed.
    static constexpr int kExecutionOrder = 1003;
    int ExecutionOrder() const override { return kExecutionOrder; }
    void OnStart() override;
    void OnLateUpdate() override;

    bool Showing() const { return showing_; }

private:
    void SetShown(bool shown);
    void DrawArc(const glm::vec3& from, const glm::vec3& velocity, float bottom, float farX);

    MatchWatch match_;
    bool showing_ = true;
    std::vector<glm::vec3> points_;
};
