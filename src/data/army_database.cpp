/*
 * Finds a kind's asset in the map and lets that asset pick the row.
 */
#include "data/army_database.h"

const ArmyConfigData* ArmyDatabase::FindRow(ArmyType kind, std::int32_t unitLevel) const {
    const auto it = armyDatabase.find(kind);
    // A kind can be mapped to a null asset, which counts as none.
    if (it == armyDatabase.end() || !it->second) return nullptr;
    return it->second->Row(unitLevel);
}
