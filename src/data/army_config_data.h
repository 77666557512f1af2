#pragma once
// ArmyConfigData: one typed stat row of a unit kind, as the import makes it from a raw row.

#include <cstdint>
#include <string>

#include "data/types.h"

struct ArmyConfigData {
    std::int32_t LevelID = 0;  // the designers' number; lookups go by position, never by this
    ArmyType UnitID = ArmyType::None;
    SkinType skinType = SkinType::None;
    std::string Sprite;  // name of the unit's picture at this level; empty for none
    std::int32_t Hp = 0;
    std::int32_t GoldReward = 0;
    std::int32_t UnitAttack = 0;
    std::int32_t RopeAttack = 0;
    std::int32_t BarAttack = 0;
    std::int32_t RandomFireRate = 0;

    friend bool operator==(const ArmyConfigData&, const ArmyConfigData&) = default;
};
