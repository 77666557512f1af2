/*
 * Decides afresh each late update whether the edge marker is needed, and where. It averages the
 * positions of the living enemies, projects that point to the screen and compares it with the
 * camera's pixel rectangle. Every outcome goes through SetShown, which touches the scene object
 * only on a change.
 */
#include "presentation/enemy_marker.h"

#include <algorithm>
#include <string>

#include "combat/army.h"
#include "engine/canvas/text.h"
#include "engine/canvas/ui_rect.h"
#include "engine/scene/scene_object.h"
#include "engine/view/camera.h"
#include "level/level_controller.h"

void EnemyMarker::OnStart() {
    // Switched off directly: showing_ is already false at first, so SetShown(false) would return
    // without doing anything.
    if (marker) marker->GetSceneObject().SetActive(false);
    showing_ = false;
}

void EnemyMarker::SetShown(bool shown) {
    if (showing_ == shown) return;
    showing_ = shown;
    if (marker) marker->GetSceneObject().SetActive(shown);
}

void EnemyMarker::OnLateUpdate() {
    const Engine::Camera* cam = Engine::Camera::Main();
    const LevelController* units = level.Get();
    if (!cam || !units || !marker || !match_.InBattle() || match_.Status().turn != Turn::Player) {
        SetShown(false);
        return;
    }
    glm::vec3 sum(0.0f);
    int alive = 0;
    for (const auto& [id, ref] : units->enemyDict) {
        if (const Army* unit = ref.Get()) {
            sum += unit->GetTransform().Position();
            ++alive;
        }
    }
    if (alive == 0) {
        SetShown(false);
        return;
    }
    // Their middle, a little below the hanging points, where the bodies are.
    const glm::vec3 centre = sum / static_cast<float>(alive) + glm::vec3(0.0f, -0.8f, 0.0f);
    const glm::vec3 screen = cam->WorldToScreenPoint(centre);
    const Engine::Rect view = cam->PixelRect();
    const float margin = view.width * kEdgeMargin;
    const float topFree = view.height * kTopShare;
    // In a view 1000 high, topFree is 200: the enemy counts as inside up to 900, while the marker
    // itself stands no higher than 800.
    const bool inside = screen.x >= view.x && screen.x <= view.x + view.width &&
                        screen.y >= view.y && screen.y <= view.y + view.height - topFree * 0.5f;
    if (inside) {
        SetShown(false);
        return;
    }
    // The side comes from the half of the view the point falls in, so enemies straight above or
    // below also get a side edge.
    const bool right = screen.x > view.x + view.width * 0.5f;
    const glm::vec2 at = {right ? view.x + view.width - margin : view.x + margin,
                          std::clamp(screen.y, view.y + margin, view.y + view.height - topFree)};
    SetShown(true);
    marker->SetWorldPosition({at.x, at.y, 0.0f});
    if (arrow) {
        const glm::vec3 s = arrow->GetTransform().LocalScale();
        const float x = right ? 1.0f : -1.0f;
        if (s.x != x) arrow->GetTransform().SetLocalScale({x, s.y, s.z});
    }
    // The count starts at -1, so the first showing writes the text; after that it is rebuilt only
    // when the number changes.
    if (count && alive != shownCount_) {
        shownCount_ = alive;
        count->text = std::to_string(alive);
    }
}
