/*
 * Assembles the root asset from its JSON object by resolving each reference to another asset
 * through the shared AssetRefs. Single references come first, then the two map catalogues, then
 * the level list. A fault is reported and reading goes on, so one pass can show several.
 */
#include "data/asset_readers.h"
#include "data/game_data.h"

AnyAsset ReadGameData(Fields& o, AssetRefs& refs) {
    auto data = std::make_shared<GameData>();
    data->gameConfig = RefField<GameConfiguration>(
        refs, o, "gameConfig", Expect::One("GameConfiguration"), Need::Required);
    data->armyDatabase = RefField<ArmyDatabase>(refs, o, "armyDatabase",
                                                Expect::One("ArmyDatabase"), Need::Required);
    data->ropeData =
        RefField<RawRopeData>(refs, o, "ropeData", Expect::One("RawRopeData"), Need::Required);
    data->rawBarData =
        RefField<RawBarData>(refs, o, "rawBarData", Expect::One("RawBarData"), Need::Required);
    for (const auto& entry : {std::pair{"mapPlayerDatas", &data->mapPlayerDatas},
                              std::pair{"mapEnemyDatas", &data->mapEnemyDatas}}) {
        const auto key = entry.first;  // lambdas capture plain variables (clang 14)
        auto* const list = entry.second;
        ForEachEntry(o, key, Need::Optional, [&](const json& v, const std::string& ptr) {
            list->push_back(
                Ref<MapData>(refs, o.file, v, ptr, Expect::One("MapData"), Need::Optional));
        });
    }
    const json* levels = o.Get("levelDatas", Need::Required);
    // Choosing a level takes a remainder by the record count, so a list without entries is refused
    // here.
    if (levels && levels->is_array() && levels->empty()) {
        o.file.Error(o.At("levelDatas"),
                     "no level records: the game needs at least one level to play");
    }
    // The Get above has already reported a missing list, so this second request for it is
    // optional.
    ForEachEntry(o, "levelDatas", Need::Optional, [&](const json& v, const std::string& ptr) {
        data->levelDatas.push_back(
            Ref<LevelData>(refs, o.file, v, ptr, Expect::One("LevelData"), Need::Required));
    });
    // May be left out: GetCurrentLevelData overwrites it on each call.
    data->levelData =
        RefField<LevelData>(refs, o, "levelData", Expect::One("LevelData"), Need::Optional);
    return data;
}
