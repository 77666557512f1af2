#pragma once
// GameData: the root data asset. Everything the game reads of the designers' content - stat
// tables, rope and plank rows, layouts and the level records in play order - is reached from
// here.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/army_database.h"
#include "data/game_configuration.h"
#include "data/level_data.h"
#include "data/map_data.h"
#include "data/raw_bar_data.h"
#include "data/raw_rope_data.h"

class GameData {
public:
    std::shared_ptr<GameConfiguration> gameConfig;
    std::shared_ptr<ArmyDatabase> armyDatabase;
    std::shared_ptr<RawRopeData> ropeData;
    std::shared_ptr<RawBarData> rawBarData;
    std::vector<std::shared_ptr<MapData>> mapPlayerDatas;  // catalogues; the game reads neither
    std::vector<std::shared_ptr<MapData>> mapEnemyDatas;
    std::vector<std::shared_ptr<LevelData>> levelDatas;
    std::shared_ptr<LevelData> levelData;  // the record the latest choice returned

    // Chooses the record for the player's level number: the remainder of the level number by
    // the record count, with the level number's sign (7 of 5 records is 2), logged as the
    // debug line "<color=cyan>n</color>", and a negative index taken as 0. The caller passes
    // the player profile's GameLevel, which keeps this asset free of the match layer. With no
    // records at all (the loader refuses such data) it logs an error and returns null.
    std::shared_ptr<LevelData> GetCurrentLevelData(std::int32_t gameLevel);

    // For the designers' tools that name a level: the record level `number` plays (record
    // number % count, so the last level is record 0), or null for a number with no level of
    // its own - below 1 or above the record count. The game wraps such numbers round; a tool
    // that did would show or measure another level than the one asked for.
    std::shared_ptr<LevelData> PlayedAs(std::int32_t number) const;
    // "there is no level 14: the levels are 1 to 12", for a number PlayedAs refuses.
    std::string NoSuchLevel(std::int32_t number) const;
};
