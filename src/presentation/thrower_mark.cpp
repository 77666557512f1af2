/*
 * Each late update looks for the unit that is throwing, remembers it in marked_, and either hides
 * the marker or moves it above that unit. FindThrower makes the choice; SetShown switches the
 * renderers gathered at start.
 */
#include "presentation/thrower_mark.h"

#include <cmath>

#include "combat/army.h"
#include "engine/anim/animator.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/time/time.h"
#include "input/input_controller.h"
#include "level/level_controller.h"
#include "presentation/aim_guide.h"

const Army* ThrowerMark::Marked() const {
    return marked_.Get();
}

void ThrowerMark::OnStart() {
    looks_.clear();
    for (const auto& child : GetSceneObject().Children())
        for (Engine::MeshRenderer* look : child->GetComponents<Engine::MeshRenderer>())
            looks_.emplace_back(look);
    // Set against what follows, so that SetShown does not return early and the renderers are
    // switched off whatever they were.
    shown_ = true;
    SetShown(false);
}

void ThrowerMark::SetShown(bool shown) {
    if (shown_ == shown) return;
    shown_ = shown;
    // Renderers switched, not objects: a unit picked every turn costs no allocation.
    for (const auto& look : looks_)
        if (look) look->enabled = shown;
}

Army* ThrowerMark::FindThrower() const {
    // The aimed unit goes first; otherwise the first unit playing its attack motion is taken,
    // players before enemies.
    if (aim && aim->Aiming())
        if (const InputController* ic = InputController::Instance(); ic && ic->army)
            return ic->army.Get();
    const LevelController* units = level.Get();
    if (!units || !match_.InBattle()) return nullptr;
    for (const auto* list : {&units->players, &units->enemys})
        for (const Engine::Ref<Army>& ref : *list) {
            Army* unit = ref.Get();
            if (unit && unit->anim && unit->anim->CurrentMotion() == Engine::ClipMotion::Attack)
                return unit;
        }
    return nullptr;
}

void ThrowerMark::OnLateUpdate() {
    Army* unit = FindThrower();
    marked_ = unit;
    SetShown(unit != nullptr);
    if (!unit) return;
    // Unscaled time keeps it bobbing when game time stands still, 0.08 units either way about once
    // a second.
    const float bob = 0.08f * std::sin(static_cast<float>(Engine::Time::UnscaledTime()) * 6.0f);
    const glm::vec3 at = unit->GetTransform().Position();
    GetTransform().SetPosition({at.x, at.y + kAboveHead + bob, -1.8f});
}
