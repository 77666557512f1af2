/*
 * Points a second camera at the enemy's units while the player aims and the main view does not
 * hold them all. Each late update checks the conditions in turn, measures the box round the living
 * units, frames it with the inset camera and redraws the arc; a condition that fails hides the
 * inset and ends the step. SetShown keeps camera, frame and lines switched together, with showing_
 * as the state they share.
 */
#include "presentation/target_inset.h"

#include <algorithm>
#include <cmath>

#include "combat/army.h"
#include "engine/physics/physics.h"
#include "engine/render/line_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/view/camera.h"
#include "input/input_controller.h"
#include "input/trajectory.h"
#include "level/level_controller.h"

void TargetInset::OnStart() {
    // showing_ begins true, so this call gets past the early return and really switches the parts
    // off.
    SetShown(false);
}

void TargetInset::SetShown(bool shown) {
    if (showing_ == shown) return;
    showing_ = shown;
    if (camera) camera->GetSceneObject().SetActive(shown);
    if (frame) frame->SetActive(shown);
    for (Engine::LineRenderer* line : {arc.Get(), arcEdge.Get()})
        if (line) line->enabled = shown;
}

void TargetInset::OnLateUpdate() {
    const InputController* input = InputController::Instance();
    const Engine::Camera* main = Engine::Camera::Main();
    const LevelController* units = level.Get();
    const Trajectory* preview = input ? input->trajectory.Get() : nullptr;
    const bool aiming = preview && preview->dotsParent && preview->dotsParent->ActiveSelf();
    if (!main || !units || !camera || !aiming || !match_.InBattle() ||
        match_.Status().turn != Turn::Player) {
        SetShown(false);
        return;
    }
    // The enemy's living units, bodies included.
    glm::vec3 low(INFINITY), high(-INFINITY);
    for (const auto& [id, ref] : units->enemyDict)
        if (const Army* unit = ref.Get()) {
            const glm::vec3 p = unit->GetTransform().Position();
            low = glm::min(low, p - glm::vec3(0.0f, kBodyBelow, 0.0f));
            high = glm::max(high, p);
        }
    // With no living unit low is still +infinity and high -infinity, so the test fails and nothing
    // is framed from them.
    if (!(low.x <= high.x)) {
        SetShown(false);
        return;
    }
    // All of them in the view already (a wide screen, or the camera over them): no inset.
    const glm::vec3 a = main->WorldToViewportPoint(low), b = main->WorldToViewportPoint(high);
    const bool inView = std::min(a.x, b.x) >= 0.0f && std::max(a.x, b.x) <= 1.0f &&
                        std::min(a.y, b.y) >= 0.0f && std::max(a.y, b.y) <= 1.0f;
    if (inView) {
        SetShown(false);
        return;
    }
    SetShown(true);

    // Frame the formation: the whole of it, with a margin, in the inset's shape.
    camera->viewportRect = kArea;
    const float aspect = std::max(camera->Aspect(), 0.1f);
    const glm::vec2 half = (glm::vec2(high - low) * 0.5f) + glm::vec2(kMargin);
    // The size is half the view's height, so the half width is turned into a height too: half (4,
    // 2) at aspect 0.8 gives max(2, 5) = 5.
    camera->orthographicSize = std::max(half.y, half.x / aspect);
    const glm::vec3 mainAt = main->GetTransform().Position();
    camera->GetTransform().SetPositionAndRotation(
        {(low.x + high.x) * 0.5f, (low.y + high.y) * 0.5f, mainAt.z},
        main->GetTransform().Rotation());

    const float farX = high.x + kMargin * 2.0f, nearX = low.x - kMargin * 2.0f;
    DrawArc(preview->firingPoint, glm::vec3(preview->force, 0.0f), low.y - kMargin * 2.0f,
            preview->force.x >= 0.0f ? farX : nearX);
}

void TargetInset::DrawArc(const glm::vec3& from, const glm::vec3& velocity, float bottom,
                          float farX) {
    const float g = glm::length(Engine::Physics::Gravity2D());
    points_.clear();
    const bool rightward = velocity.x >= 0.0f;
    // At most about 180 points: 6 s in steps of 1/30 s.
    for (float t = 0.0f; t <= kArcSeconds; t += kArcStep) {
        const glm::vec3 p{from.x + velocity.x * t, from.y + velocity.y * t - 0.5f * g * t * t,
                          Trajectory::kDotDepth};
        // Stored before the test, so the line ends just past the limit and not short of it.
        points_.push_back(p);
        if (p.y < bottom || (rightward ? p.x > farX : p.x < farX)) break;
    }
    if (arc) arc->SetPositions(points_);
    if (arcEdge) arcEdge->SetPositions(points_);
}
