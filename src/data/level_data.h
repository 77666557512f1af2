#pragma once
// LevelData: one level record - each side's layout and unit records, and the strength rows
// shared by every rope and every plank of the level.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "data/map_data.h"
#include "data/types.h"
#include "data/unit_info.h"

class LevelData {
public:
    std::int32_t levelID = 0;  // designers' numbers, not read by the game
    std::int32_t mapPlayID = 0;
    std::int32_t mapEnemyID = 0;
    std::int32_t ropeID = 0;
    std::int32_t ropeLevel = 0;  // 1-based row of the rope table, for both sides
    std::int32_t barID = 0;
    std::int32_t barLevel = 0;  // 1-based row of the plank table, for both sides
    std::shared_ptr<MapData> mapPlayerData;
    std::shared_ptr<MapData> mapEnemyData;
    std::vector<UnitInfo> UnitPlayerInfos;  // in spawn order
    std::vector<UnitInfo> UnitEnemyInfos;
    // Balance: the enemy units' hit points and attacks are multiplied by this when they are
    // placed (`balance --tune` finds it; 1 plays the stat rows as they are).
    float enemyStatScale = 1.0f;
    // The same for the easier and the harder difficulty (`easyEnemyStatScale`,
    // `hardEnemyStatScale`); a record without them plays `enemyStatScale` there too.
    std::optional<float> easyEnemyStatScale;
    std::optional<float> hardEnemyStatScale;

    // The enemy's stat scale the level plays at this difficulty.
    float EnemyStatScale(Difficulty difficulty) const;
    void SetEnemyStatScale(Difficulty difficulty, float scale);
    // The record's field that holds the scale of a difficulty ("enemyStatScale" for Normal).
    static const char* EnemyStatScaleField(Difficulty difficulty);

    // The designers' tool (`roperumble data add-unit-infos`): appends one blank record per unit
    // slot of the side's layout, in spawn order, to that side's records. Returns how many were
    // appended; nothing for TeamType::None or a side without a layout.
    std::size_t AppendUnitInfos(TeamType team);

    // The records and layout of one side (None counts as the enemy, as the builder does).
    const std::vector<UnitInfo>& UnitInfos(TeamType team) const;
    const std::shared_ptr<MapData>& MapFor(TeamType team) const;

private:
    // One blank record per unit slot of these slots' subtrees, depth first: the order in
    // which the builder spawns the units. A unit slot's sub-slots are not visited.
    static void AddUnitInfo(const std::vector<SlotInfo>& _slotInfos, std::vector<UnitInfo>& units);
};
