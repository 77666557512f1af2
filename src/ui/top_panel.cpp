#include "ui/top_panel.h"

#include <string>

#include "engine/canvas/text.h"

void TopPanel::SetArmyCount(std::int32_t count) {
    armyCount_ = count;
    if (armyCountTxt) armyCountTxt->text = std::to_string(count);
}

void TopPanel::SetEnemyCount(std::int32_t count) {
    enemyCount_ = count;
    if (enemyCountTxt) enemyCountTxt->text = std::to_string(count);
}
