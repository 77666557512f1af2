#pragma once
// UnitInfo: the unit record of one unit slot, found by the slot's key.

#include <cstdint>

#include "data/types.h"

struct UnitInfo {
    float slotID = 0;
    ArmyType unitID = ArmyType::None;
    std::int32_t unitLevel = 0;  // 1-based row of the kind's stat list
    float Mass = 0;              // the unit's rigid body mass

    UnitInfo() = default;
    // A record that names its slot and leaves the rest for the designer to fill in.
    explicit UnitInfo(float slotId) : slotID(slotId) {}

    friend bool operator==(const UnitInfo&, const UnitInfo&) = default;
};
