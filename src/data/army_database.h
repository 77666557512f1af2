#pragma once
// ArmyDatabase: which stat asset holds each unit kind's stats.

#include <cstdint>
#include <map>
#include <memory>

#include "data/army_data.h"
#include "data/types.h"

class ArmyDatabase {
public:
    std::map<ArmyType, std::shared_ptr<ArmyData>> armyDatabase;

    // The stat row of a kind at a 1-based unit level, found by position; null when the kind
    // has no asset or its list no such row. There is no fallback row: valid data never asks
    // for one that is missing, and the loader refuses data that would.
    const ArmyConfigData* FindRow(ArmyType kind, std::int32_t unitLevel) const;
};
