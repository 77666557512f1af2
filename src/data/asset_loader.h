#pragma once
// AssetLoader: reads the designers' JSON files into the data assets, resolving references by
// name inside the asset folder; each asset type's reader (asset_types.cpp lists them) checks
// its file's shape (types, required fields, enum names, no unknown fields) and the rules that
// one file can break on its own. Every breach goes into the DataReport; nothing here throws or
// crashes on any input. The rules that span files (a unit level against its kind's rows,
// records against a layout's slots) are checked afterwards by ValidateGameData.
//
// Each file is parsed once and becomes one asset object, shared by everything that refers to
// it. A broken file still yields an object (wrong values left at their defaults, list entries
// kept in place so positions still match the file), and the loader remembers where its errors
// were, so later checks skip only what those errors make unreliable.

#include <cstddef>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "data/asset_info.h"
#include "data/data_report.h"
#include "engine/io/input_file.h"

class AssetSource;
class ArmyData;
class GameData;
class LevelData;
struct ObjectPoolerData;

class AssetLoader {
public:
    static constexpr std::string_view kRootName = "GameData";
    // Deeper JSON nesting is refused before it is read (a slot tree this deep is no layout).
    static constexpr std::size_t kMaxDepth = Engine::kMaxJsonDepth;

    AssetLoader(const AssetSource& source, DataReport& report);
    ~AssetLoader();
    AssetLoader(const AssetLoader&) = delete;
    AssetLoader& operator=(const AssetLoader&) = delete;

    // GameData.json and every asset it refers to. Null only when GameData.json itself is
    // missing, unreadable, not JSON or not a GameData.
    std::shared_ptr<GameData> LoadGameData();
    // One asset by name, with what it refers to; null when it cannot be read or is of
    // another type.
    std::shared_ptr<LevelData> LoadLevelData(std::string_view name);
    std::shared_ptr<ArmyData> LoadArmyData(std::string_view name);
    std::shared_ptr<ObjectPoolerData> LoadObjectPooler(std::string_view name);
    // Every .json file not loaded yet, each for its own rules, as the tools need them.
    void LoadAll();
    // After LoadGameData: every .json file that nothing loaded so far refers to, a file the
    // game never uses. Its faults stop nothing: each such file gets one warning line, saying
    // how many faults it holds and the first of them.
    void LoadUnreferenced();

    // What the loader knows of a loaded asset object; null for anything it did not load.
    const AssetInfo* Info(const void* asset) const;
    // The same for an asset file the loader has read, by asset name.
    const AssetInfo* InfoByName(std::string_view name) const;
    // The text of an asset file the loader has read and its document, as the tools rewrite
    // them; null for a file that was not read or is no JSON object.
    const std::string* Text(std::string_view name) const;
    const nlohmann::ordered_json* Document(std::string_view name) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
