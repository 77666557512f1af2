#pragma once
// TopPanel: the counters at the top of the screen — the player's living units and the
// enemy's. The level build and the referee set them; the panel shows the latest values.

#include <cstdint>

#include "engine/scene/component.h"

class TopPanel : public Engine::Cloneable<TopPanel> {
public:
    void SetArmyCount(std::int32_t count) { armyCount_ = count; }
    void SetEnemyCount(std::int32_t count) { enemyCount_ = count; }

    std::int32_t ArmyCount() const { return armyCount_; }
    std::int32_t EnemyCount() const { return enemyCount_; }

private:
    std::int32_t armyCount_ = 0;
    std::int32_t enemyCount_ = 0;
};
