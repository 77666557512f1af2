/*
 * Turns a side's layout tree into blank unit records and maps each difficulty to its enemy stat
 * scale and JSON field name.
 */
#include "data/level_data.h"

void LevelData::AddUnitInfo(const std::vector<SlotInfo>& _slotInfos, std::vector<UnitInfo>& units) {
    for (const SlotInfo& slot : _slotInfos) {
        if (slot.HasUnit) {
            units.emplace_back(slot.slotID);
        } else {
            // Sub-slots are expanded in place: unit 1, plank 2 holding unit 3, then unit 4 append
            // 1, 3, 4.
            AddUnitInfo(slot.slotInfos, units);
        }
    }
}

std::size_t LevelData::AppendUnitInfos(TeamType team) {
    // Must precede MapFor, which answers None with the enemy's layout.
    if (team == TeamType::None) return 0;
    const std::shared_ptr<MapData>& map = MapFor(team);
    if (!map) return 0;
    std::vector<UnitInfo>& units = team == TeamType::Player ? UnitPlayerInfos : UnitEnemyInfos;
    const std::size_t before = units.size();
    AddUnitInfo(map->slotInfos, units);
    // Counts only the new records: a repeat call appends the whole layout again behind the
    // existing ones.
    return units.size() - before;
}

const std::vector<UnitInfo>& LevelData::UnitInfos(TeamType team) const {
    return team == TeamType::Player ? UnitPlayerInfos : UnitEnemyInfos;
}

const std::shared_ptr<MapData>& LevelData::MapFor(TeamType team) const {
    return team == TeamType::Player ? mapPlayerData : mapEnemyData;
}

float LevelData::EnemyStatScale(Difficulty difficulty) const {
    switch (difficulty) {
        case Difficulty::Easy:
            // The fallback is resolved on each call, so later changes to enemyStatScale still
            // reach an unset Easy.
            return easyEnemyStatScale.value_or(enemyStatScale);
        case Difficulty::Hard:
            return hardEnemyStatScale.value_or(enemyStatScale);
        case Difficulty::Normal:
            break;
    }
    return enemyStatScale;
}

void LevelData::SetEnemyStatScale(Difficulty difficulty, float scale) {
    switch (difficulty) {
        case Difficulty::Easy:
            // Once set, even to an equal value, Easy stops following enemyStatScale.
            easyEnemyStatScale = scale;
            return;
        case Difficulty::Hard:
            hardEnemyStatScale = scale;
            return;
        case Difficulty::Normal:
            break;
    }
    enemyStatScale = scale;
}

// ReadLevelData looks fields up by these exact strings, so they must match the level files.
const char* LevelData::EnemyStatScaleField(Difficulty difficulty) {
    switch (difficulty) {
        case Difficulty::Easy:
            return "easyEnemyStatScale";
        case Difficulty::Hard:
            return "hardEnemyStatScale";
        case Difficulty::Normal:
            break;
    }
    return "enemyStatScale";
}
