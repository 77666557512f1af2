#pragma once
// ArmyInfo: one unit's own copy of its stats. A placed unit holds it through a shared pointer
// and its projectiles hold the same pointer, so a shot still knows its damage after the
// shooter is gone, and changing one unit's copy never touches the stat row or another unit.

#include <cstdint>

#include "data/types.h"

struct ArmyConfigData;

struct ArmyInfo {
    std::int32_t Hp = 0;
    std::int32_t GoldReward = 0;
    std::int32_t UnitAttack = 0;
    std::int32_t RopeAttack = 0;
    std::int32_t BarAttack = 0;
    std::int32_t RandomFireRate = 0;
    SkinType skin = SkinType::None;

    ArmyInfo() = default;
    // Copies the seven stats of the row; its LevelID, UnitID and Sprite stay behind.
    explicit ArmyInfo(const ArmyConfigData& info);

    // Hit points and the three attacks times `factor`, rounded (hit points at least 1,
    // saturating at the integer range): a level's enemy scale.
    void Scale(float factor);

    friend bool operator==(const ArmyInfo&, const ArmyInfo&) = default;
};
