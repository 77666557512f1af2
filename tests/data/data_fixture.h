/*
 * Builds a set of JSON documents in memory and turns it into either a loadable source or real
 * files on disk. Row and slot helpers supply the pieces, ValidFiles joins them into one consistent
 * set, and a test changes its copy before passing it on. From there LoadFiles serialises the
 * documents and runs the checked load, while WriteFiles puts the same text under a folder.
 * Snapshot reads a folder back as bytes, so two states of it can be compared.
 */
#pragma once
// A small valid asset folder held in memory (two kinds, two rope and plank rows, a two-unit
// player layout and a three-unit enemy layout, two levels), edited per test to break one rule.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "data/asset_source.h"
#include "data/data_validator.h"
#include "support/temp_dir.h"

namespace DataTest {

using nlohmann::json;
using Files = std::map<std::string, json>;

inline json RawRow(int level, const char* kind, int skin, int hp) {
    return {{"LevelID", level}, {"UnitID", kind},     {"SkinID", skin},   {"Sprite", "s"},
            {"Hp", hp},         {"GoldReward", 5},    {"UnitAttack", 20}, {"RopeAttack", 10},
            {"BarAttack", 12},  {"RandomFireRate", 3}};
}

// Differs from RawRow only in the skin, a string under skinType instead of a number under SkinID.
// ValidFiles pairs the two by level, kind and Hp, so changing one side alone makes them disagree.
inline json StatRow(int level, const char* kind, const char* skin, int hp) {
    return {{"LevelID", level}, {"UnitID", kind},     {"skinType", skin}, {"Sprite", "s"},
            {"Hp", hp},         {"GoldReward", 5},    {"UnitAttack", 20}, {"RopeAttack", 10},
            {"BarAttack", 12},  {"RandomFireRate", 3}};
}

// The slot is a double, so Unit(1, ...) is written as 1.0, and a test can also pass a fractional
// id.
inline json Unit(double slot, const char* kind, int level, double mass = 1.5) {
    return {{"slotID", slot}, {"unitID", kind}, {"unitLevel", level}, {"Mass", mass}};
}

inline json UnitSlot(double id) {
    return {{"slotID", id}, {"HasUnit", true}};
}
// Each plank gets the same slotID 100, even when nested; only unit slots carry distinct ids.
inline json PlankSlot(json subSlots) {
    return {{"slotID", 100}, {"HasUnit", false}, {"slotInfos", std::move(subSlots)}};
}

// Returns a fresh map on each call, so edits in one test can't reach another. Indexing with a
// misspelt name adds a new document rather than failing.
inline Files ValidFiles() {
    Files f;
    // Map keys are paths with .json, while references inside the documents leave the extension
    // out: "maps/P" means the key "maps/P.json".
    f["GameData.json"] = {{"type", "GameData"},
                          {"gameConfig", "GameConfig"},
                          {"armyDatabase", "armies/ArmyDatabase"},
                          {"ropeData", "supports/RawRopeData"},
                          {"rawBarData", "supports/RawBarData"},
                          {"mapPlayerDatas", {"maps/P"}},
                          {"mapEnemyDatas", {"maps/E"}},
                          {"levelDatas", {"levels/L1", "levels/L2"}},
                          {"levelData", nullptr}};
    f["GameConfig.json"] = {{"type", "GameConfiguration"},
                            {"goldBonus", 1},
                            {"listLaughBlend", {0.0, 0.5}},
                            {"listWinBlend", {1.0}}};
    f["armies/ArmyDatabase.json"] = {
        {"type", "ArmyDatabase"},
        {"armyDatabase", {{"Chicken", "armies/ChickenData"}, {"Kong", "armies/KongData"}}}};
    f["armies/RawCheckenData.json"] = {
        {"type", "RawCheckenData"},
        {"rawCheckens", {RawRow(1, "Chicken", 1, 100), RawRow(2, "Chicken", 1, 110)}}};
    f["armies/ChickenData.json"] = {
        {"type", "ChickenData"},
        {"rawChickenData", "armies/RawCheckenData"},
        {"ArmyDatas", {StatRow(1, "Chicken", "Egg", 100), StatRow(2, "Chicken", "Egg", 110)}}};
    f["armies/RawKongData.json"] = {
        {"type", "RawKongData"},
        {"rawKongs", {RawRow(1, "Kong", 2, 150), RawRow(2, "Kong", 2, 160)}}};
    f["armies/KongData.json"] = {
        {"type", "KongData"},
        {"rawKongData", "armies/RawKongData"},
        {"ArmyDatas", {StatRow(1, "Kong", "Stone", 150), StatRow(2, "Kong", "Stone", 160)}}};
    f["supports/RawRopeData.json"] = {{"type", "RawRopeData"},
                                      {"rawRopes",
                                       {{{"RopeLevel", 1}, {"RopeID", 1}, {"Hp", 60}},
                                        {{"RopeLevel", 2}, {"RopeID", 1}, {"Hp", 80}}}}};
    f["supports/RawBarData.json"] = {{"type", "RawBarData"},
                                     {"rawBars",
                                      {{{"BarLevel", 1}, {"BarID", 1}, {"Hp", 90}},
                                       {{"BarLevel", 2}, {"BarID", 1}, {"Hp", 120}}}}};
    f["maps/P.json"] = {{"type", "MapData"},
                        {"slotInfos", {PlankSlot({UnitSlot(1), UnitSlot(2)})}}};
    // [plank: [unit 1, plank: [unit 2, unit 3]]]
    f["maps/E.json"] = {
        {"type", "MapData"},
        {"slotInfos", {PlankSlot({UnitSlot(1), PlankSlot({UnitSlot(2), UnitSlot(3)})})}}};
    // Record 0 is played last: L1 is level 2, L2 level 1.
    for (const auto& [name, id] : {std::pair{"L1", 2}, std::pair{"L2", 1}}) {
        // Each unit entry must match a slot in the map and a stat row. Enemy slot 2, for example,
        // is the first unit in E's inner plank and uses Kong level 2, the row with Hp 160.
        f[std::string("levels/") + name + ".json"] = {
            {"type", "LevelData"},
            {"levelID", id},
            {"ropeLevel", 2},
            {"barLevel", 1},
            {"mapPlayerData", "maps/P"},
            {"mapEnemyData", "maps/E"},
            {"UnitPlayerInfos", {Unit(1, "Chicken", 1), Unit(2, "Chicken", 2)}},
            {"UnitEnemyInfos", {Unit(1, "Kong", 1), Unit(2, "Kong", 2), Unit(3, "Chicken", 1)}}};
    }
    return f;
}

inline MemoryAssetSource SourceOf(const Files& files) {
    MemoryAssetSource source;
    for (const auto& [name, doc] : files) source.files[name] = doc.dump(2);
    return source;
}

inline GameDataLoad LoadFiles(const Files& files) {
    // The source is a temporary that ends with this statement, so the result must not refer back
    // into it.
    return LoadGameDataChecked(SourceOf(files));
}

using TestSupport::TempDir;

inline void WriteFiles(const std::filesystem::path& root, const Files& files) {
    for (const auto& [name, doc] : files) {
        const auto path = root / name;
        // An output stream doesn't create missing folders, so this must come first. It also
        // creates the root, for names without a folder such as GameData.json.
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << doc.dump(2);
    }
}

inline std::string ReadText(const std::filesystem::path& path) {
    // Binary mode keeps line endings unconverted, so the text holds the exact bytes. A file that
    // can't be opened gives an empty string.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The source tree's shipped assets (CTest sets RR_SOURCE_DIR).
inline std::filesystem::path ShippedAssets() {
    const char* dir = std::getenv("RR_SOURCE_DIR");
    // Without the variable, the path is relative to the current working directory.
    return std::filesystem::path(dir ? dir : ".") / "assets";
}

// Every file of a folder with its bytes, keyed by relative path.
inline std::map<std::string, std::string> Snapshot(const std::filesystem::path& root) {
    std::map<std::string, std::string> out;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.is_regular_file()) {
            // Generic form uses forward slashes on every platform, giving keys like "maps/P.json".
            // Empty folders leave no entry, and the map's sorting hides the unspecified iteration
            // order.
            out[entry.path().lexically_relative(root).generic_string()] = ReadText(entry.path());
        }
    }
    return out;
}

}  // namespace DataTest
