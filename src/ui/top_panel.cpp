/*
 * Keeps both counts, even with no caption to write them to, and matches the side shapes to the
 * team marks setting every frame.
 */
#include "ui/top_panel.h"

#include <string>

#include "combat/team_colour.h"
#include "engine/canvas/text.h"
#include "engine/scene/scene_object.h"

void TopPanel::SetArmyCount(std::int32_t count) {
    armyCount_ = count;
    if (armyCountTxt) armyCountTxt->text = std::to_string(count);
}

void TopPanel::SetEnemyCount(std::int32_t count) {
    enemyCount_ = count;
    if (enemyCountTxt) enemyCountTxt->text = std::to_string(count);
}

void TopPanel::OnUpdate() {
    const bool shown = TeamColour::ShapesShown();
    // SetActive is called only on a difference, not every frame.
    for (Engine::SceneObject* shape : {armyShape.Get(), enemyShape.Get()})
        if (shape && shape->ActiveSelf() != shown) shape->SetActive(shown);
}
