/*
 * Flattens a side's slot tree into blank unit records and selects the records or layout of a side.
 */
#include "data/level_data.h"

void LevelData::AddUnitInfo(const std::vector<SlotInfo>& _slotInfos, std::vector<UnitInfo>& units) {
    for (const SlotInfo& slot : _slotInfos) {
        if (slot.HasUnit) {
            units.emplace_back(slot.slotID);
        } else {
            // A slot without a unit adds no record itself; its sub-slots are searched before the
            // next sibling, which keeps the order depth first.
            AddUnitInfo(slot.slotInfos, units);
        }
    }
}

std::size_t LevelData::AppendUnitInfos(TeamType team) {
    // Needed because MapFor would answer None with the enemy's layout.
    if (team == TeamType::None) return 0;
    const std::shared_ptr<MapData>& map = MapFor(team);
    if (!map) return 0;
    std::vector<UnitInfo>& units = team == TeamType::Player ? UnitPlayerInfos : UnitEnemyInfos;
    const std::size_t before = units.size();
    AddUnitInfo(map->slotInfos, units);
    // Existing records stay, so only the growth counts: 3 before and 5 after returns 2.
    return units.size() - before;
}

const std::vector<UnitInfo>& LevelData::UnitInfos(TeamType team) const {
    return team == TeamType::Player ? UnitPlayerInfos : UnitEnemyInfos;
}

const std::shared_ptr<MapData>& LevelData::MapFor(TeamType team) const {
    return team == TeamType::Player ? mapPlayerData : mapEnemyData;
}
