#pragma once
// The game data the benches play: the source tree's assets, read and checked once per program
// (nullptr when they fail the checks, which each bench reports as a skip).

#include <memory>

#include "data/asset_source.h"
#include "data/data_validator.h"
#include "data/game_data.h"

#ifndef RR_SOURCE_ASSETS
#define RR_SOURCE_ASSETS "assets"
#endif

namespace Bench {

inline std::shared_ptr<GameData> ShippedData() {
    static std::shared_ptr<GameData> data = [] {
        FolderAssetSource source(RR_SOURCE_ASSETS);
        GameDataLoad load = LoadGameDataChecked(source);
        return load.Valid() ? load.gameData : nullptr;
    }();
    return data;
}

}  // namespace Bench
