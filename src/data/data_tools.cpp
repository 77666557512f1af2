/*
 * Runs the tools that rewrite asset files: each loads assets through an AssetLoader, decides from
 * their diagnostics whether a rewrite may go ahead, changes a copy of the parsed JSON and writes
 * it in one fixed layout. Working on the parsed document rather than the typed asset keeps the
 * fields a tool does not touch, in their order. The loader reports into a DataReport of its own,
 * from which only the entries that concern the tool's files are copied into the result. The schema
 * writer loads no assets and works from the table of asset types.
 */
#include "data/data_tools.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>
#include <system_error>

#include "data/army_data.h"
#include "data/asset_loader.h"
#include "data/asset_reader.h"
#include "data/asset_schema.h"
#include "data/asset_source.h"
#include "data/game_data.h"
#include "data/json_text.h"
#include "data/level_data.h"
#include "data/unit_kinds.h"
#include "engine/io/input_file.h"
#include "engine/io/output_file.h"

namespace fs = std::filesystem;
using ordered_json = nlohmann::ordered_json;

namespace {

bool IsKindType(std::string_view type) {
    for (const UnitKind& kind : UnitKinds()) {
        if (kind.assetType == type) return true;
    }
    return false;
}

// ---------------------------------------------------------------------------------------------
// Layout of written files

bool IsPlain(const ordered_json& v) {
    // An empty object or list counts as plain, so it prints as {} or [] and does not force its
    // parent onto several lines.
    return !v.is_structured() || v.empty();
}

std::string Scalar(const ordered_json& v) {
    // The -1 asks for compact output, false leaves non-ASCII letters as they are, and `replace`
    // puts U+FFFD in place of invalid UTF-8, where the default handler would throw.
    return v.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
}

// `indent` is the column of the line the value starts on, used for its closing bracket; children
// sit two further in. Nothing is indented before the opening bracket, since the caller has already
// placed the cursor there.
void Print(const ordered_json& v, int indent, std::string& out) {
    if (IsPlain(v)) {
        out += Scalar(v);
        return;
    }
    bool inline_ = true;
    // One non-empty object or list among the children breaks the whole container over lines. {"a":
    // 1, "b": []} stays on one line, while {"a": 1, "b": [2]} puts "a" and "b" on lines of their
    // own, with [2] still in one piece.
    for (const auto& child : v) inline_ = inline_ && IsPlain(child);
    const bool object = v.is_object();
    out += object ? '{' : '[';
    const std::string pad(static_cast<std::size_t>(indent + 2), ' ');
    bool first = true;
    for (auto it = v.begin(); it != v.end(); ++it) {
        if (!first) out += inline_ ? ", " : ",";
        first = false;
        if (!inline_) {
            out += '\n';
            out += pad;
        }
        if (object) {
            // The key goes through Scalar as a JSON string, which gives it its quotes and escapes.
            out += Scalar(ordered_json(it.key()));
            out += ": ";
        }
        Print(*it, indent + 2, out);
    }
    if (!inline_) {
        out += '\n';
        out += std::string(static_cast<std::size_t>(indent), ' ');
    }
    out += object ? '}' : ']';
}

std::string Format(const ordered_json& doc) {
    std::string out;
    Print(doc, 0, out);
    out += '\n';
    return out;
}

// A float written so that it reads back as the same float, with the fewest digits.
ordered_json FloatValue(float value) {
    // Widening the float directly would bring out its binary tail: 0.1f becomes
    // 0.10000000149011612. Parsing the short text "0.1" gives the double nearest to 0.1, which
    // prints as 0.1 again.
    const std::string text = FloatText(value);
    return ordered_json(std::strtod(text.c_str(), nullptr));
}

ordered_json ToJson(const ArmyConfigData& row) {
    ordered_json j = ordered_json::object();
    j["LevelID"] = row.LevelID;
    j["UnitID"] = std::string(ToString(row.UnitID));
    const std::string_view skin = ToString(row.skinType);
    if (skin.empty()) {
        // A skin value without a name is written as its number, so it is not lost as an empty
        // string.
        j["skinType"] = static_cast<int>(row.skinType);
    } else {
        j["skinType"] = std::string(skin);
    }
    j["Sprite"] = row.Sprite;
    j["Hp"] = row.Hp;
    j["GoldReward"] = row.GoldReward;
    j["UnitAttack"] = row.UnitAttack;
    j["RopeAttack"] = row.RopeAttack;
    j["BarAttack"] = row.BarAttack;
    j["RandomFireRate"] = row.RandomFireRate;
    return j;
}

ordered_json ToJson(const UnitInfo& unit) {
    ordered_json j = ordered_json::object();
    // A key is written as the designers write it: 3, not 3.0.
    const bool whole = unit.slotID == std::trunc(unit.slotID) && std::fabs(unit.slotID) < 1e7f;
    // The cast is reached only by whole values below ten million in size: NaN fails the comparison
    // with itself, and infinity fails the bound. 3.5 takes the other branch and stays 3.5.
    j["slotID"] =
        whole ? ordered_json(static_cast<std::int64_t>(unit.slotID)) : FloatValue(unit.slotID);
    j["unitID"] = std::string(ToString(unit.unitID));
    j["unitLevel"] = unit.unitLevel;
    j["Mass"] = FloatValue(unit.Mass);
    return j;
}

// ---------------------------------------------------------------------------------------------
// Files

// Copies into `out` the diagnostics of the given files, the ones that stop a tool.
void CopyDiagnostics(const DataReport& from, const std::vector<std::string>& files,
                     DataReport& out) {
    // Files are matched by exact text, so callers must pass display paths as the loader reports
    // them (AssetInfo::file or DisplayPath), not paths on disk.
    for (const DataDiagnostic& d : from.Entries()) {
        if (std::find(files.begin(), files.end(), d.file) == files.end()) continue;
        if (d.severity == DataSeverity::Error) {
            out.Error(d.file, d.pointer, d.message);
        } else {
            out.Warning(d.file, d.pointer, d.message);
        }
    }
}

// A finished text waiting to be written: `path` is where it goes, `display` is how reports name
// the file.
struct Rewrite {
    fs::path path;
    std::string display;
    std::string text;
    bool changed = false;
};

std::string KeyList(const std::vector<float>& keys) {
    std::string text;
    for (float key : keys) text += (text.empty() ? "" : ", ") + FloatText(key);
    return text;
}

// AddUnitInfos with sync: the side's list rebuilt in spawn order from the records it has.
void SyncUnitInfos(const AssetInfo& info, const AssetInfo& mapInfo,
                   const std::shared_ptr<MapData>& map, ordered_json& doc,
                   const std::string& listKey, const fs::path& path, DataToolResult& result) {
    // A missing list is treated as an empty one. This is a copy, so the records can still be read
    // while the new list is built.
    const ordered_json before =
        doc.contains(listKey) ? doc[listKey] : ordered_json(ordered_json::array());
    std::vector<std::pair<float, bool>> keys;  // each record's key, and whether it is used
    for (std::size_t i = 0; i < before.size(); ++i) {
        const ordered_json* id =
            before[i].is_object() && before[i].contains("slotID") ? &before[i]["slotID"] : nullptr;
        // Stopping at the first unreadable key also keeps `keys` and `before` the same length,
        // which the index lookup further down depends on.
        if (!id || !id->is_number()) {
            result.report.Error(info.file, JsonPointerChild(JsonPointerChild("", listKey), i),
                                "a record without a readable slotID: which slot it belongs to "
                                "cannot be told, so nothing was synced");
            return;
        }
        keys.emplace_back(id->get<float>(), false);
    }
    // The records the layout asks for, made by the tool that fills a new side.
    LevelData blanks;
    // `blanks` is a scratch level. The layout goes in as the player's whichever side is being
    // synced, because only the slots' order and keys are wanted from it.
    blanks.mapPlayerData = map;
    blanks.AppendUnitInfos(TeamType::Player);
    const std::vector<UnitInfo>& slots = blanks.UnitPlayerInfos;
    ordered_json after = ordered_json::array();
    std::vector<float> added, dropped;
    for (const UnitInfo& slot : slots) {
        // Keys are compared as floats, exactly, and a record can be taken once. With records 1, 2,
        // 2 and slots 2, 1, 3, the first 2 and the 1 are kept in slot order, 3 gets a blank
        // record, and the second 2 is dropped.
        const auto it = std::find_if(keys.begin(), keys.end(), [&](const auto& k) {
            return !k.second && k.first == slot.slotID;
        });
        if (it == keys.end()) {
            after.push_back(ToJson(slot));
            added.push_back(slot.slotID);
            continue;
        }
        it->second = true;
        // The record is copied as JSON from the file rather than rebuilt from a UnitInfo, so
        // whatever the designer wrote in it survives.
        after.push_back(before[static_cast<std::size_t>(it - keys.begin())]);
    }
    for (const auto& [key, used] : keys)
        if (!used) dropped.push_back(key);
    // If the file has no list and the layout has no slots, both sides compare equal as empty
    // lists; the contains test then still lets the empty list be written.
    if (after == before && doc.contains(listKey)) {
        result.lines.push_back(info.file + ": " + listKey + " is in step with " + mapInfo.name +
                               " already; nothing written");
        return;
    }
    doc[listKey] = std::move(after);
    std::string error;
    if (Engine::WriteOutputFile(path, Format(doc), error) != Engine::OutputStatus::Written) {
        result.report.Error(info.file, "", error);
        result.writeFailed = true;
        return;
    }
    // The number kept is the slots less the blanks added: 5 slots with 2 added means 3 kept.
    // Dropped records do not enter into it.
    std::string line = info.file + ": " + listKey + " synced with the " +
                       std::to_string(slots.size()) + " unit slots of " + mapInfo.name + ": kept " +
                       std::to_string(slots.size() - added.size());
    if (!added.empty())
        line += ", added " + KeyList(added) + " (fill in their unitID, unitLevel and Mass)";
    if (!dropped.empty()) line += ", dropped " + KeyList(dropped) + " (no such slot any more)";
    if (added.empty() && dropped.empty()) line += ", put in spawn order";
    result.lines.push_back(line);
}

}  // namespace

std::string FormatAssetJson(std::string_view jsonText) {
    // Printing recurses once per level; text nested deeper than any asset is left alone.
    if (Engine::JsonNestingDepth(jsonText) > AssetLoader::kMaxDepth) return std::string(jsonText);
    ordered_json doc;
    try {
        doc = ordered_json::parse(jsonText);
    } catch (const std::exception&) {
        // Text that does not parse comes back unchanged, and the caller gets no sign of it.
        return std::string(jsonText);
    }
    return Format(doc);
}

// Works in three passes: find the kind assets and report on them, prepare the new text of each,
// then write the texts that differ. A kind that fails in the second pass is skipped there and has
// no text to write.
DataToolResult ImportArmyData(const fs::path& assetsDir) {
    DataToolResult result;
    FolderAssetSource source(assetsDir);
    if (!source.RootExists()) {
        result.report.Error(assetsDir.generic_string(), "", "not an asset folder");
        return result;
    }
    DataReport all;
    AssetLoader loader(source, all);
    loader.LoadAll();  // every file, so each kind asset is found by its type

    struct Kind {
        std::string file;
        std::shared_ptr<ArmyData> asset;
        const AssetInfo* info;
        // `info` and `raw` come from the loader, which is declared before the list and so outlives
        // it.
        const AssetInfo* raw;
    };
    std::vector<Kind> kinds;
    std::vector<std::string> blocking;  // display paths whose diagnostics the import shows
    std::vector<const AssetInfo*> untyped;
    for (const std::string& file : source.JsonFiles()) {
        const std::string name = AssetNameForFile(file);
        const AssetInfo* info = loader.InfoByName(name);
        if (!info) continue;
        if (info->type.empty()) untyped.push_back(info);
        if (!IsKindType(info->type)) continue;
        std::shared_ptr<ArmyData> asset = loader.LoadArmyData(name);
        // Entered even when the asset failed to load, so that its errors reach the result although
        // it gets no entry in `kinds`.
        blocking.push_back(info->file);
        // Its raw table, even one so broken that it never became an asset.
        for (const std::string& reference : info->references) {
            if (const AssetInfo* used = loader.InfoByName(reference)) {
                blocking.push_back(used->file);
            }
        }
        const AssetInfo* raw = asset ? loader.Info(asset->RawTable()) : nullptr;
        // This moves `asset` away, so its raw table has to be looked up beforehand.
        if (asset) kinds.push_back({file, std::move(asset), info, raw});
    }
    // Breaches in other files of the folder stay behind in `all`; they do not stop an import.
    CopyDiagnostics(all, blocking, result.report);
    // Each kind asset found has put its own file in `blocking`, so an empty list means there was
    // none. The run goes on, because the warnings below may name the file that was meant to be
    // one.
    if (blocking.empty()) {
        result.report.Error(assetsDir.generic_string(), "",
                            "no unit kind asset to import into (a " +
                                UnitKindNames(&UnitKind::assetType, " or ") +
                                " file): nothing was imported");
    }
    for (const AssetInfo* info : untyped) {
        // An untyped file that a kind asset refers to has had its diagnostics copied already.
        if (std::find(blocking.begin(), blocking.end(), info->file) != blocking.end()) continue;
        // Were it meant as a kind asset, it is imported once it can be read.
        const auto first =
            std::find_if(all.Entries().begin(), all.Entries().end(), [&](const DataDiagnostic& d) {
                return d.file == info->file && d.severity == DataSeverity::Error;
            });
        // The first error found in the file is quoted as the reason, in the form " (/pointer:
        // message)"; without one the warning stands alone.
        const std::string why = first == all.Entries().end()
                                    ? std::string()
                                    : " (" + (first->pointer.empty() ? "/" : first->pointer) +
                                          ": " + first->message + ")";
        result.report.Warning(
            info->file, "", "its type cannot be told" + why + ", so it is left out of the import");
    }

    // Each kind imports on its own: one that cannot leaves its file as it is.
    std::vector<Rewrite> rewrites;
    for (const Kind& kind : kinds) {
        if (!kind.asset->RawTable()) {
            result.report.Error(kind.info->file, "",
                                "no raw table is set, so there is nothing to import from");
            continue;
        }
        // Passed over without a message, since the diagnostics copied above already cover the
        // kind's file and the files it refers to.
        if (!kind.info->Clean() || !kind.raw || !kind.raw->Clean()) continue;
        Rewrite rewrite;
        rewrite.path = source.ResolvedPath(kind.file);
        rewrite.display = kind.info->file;
        const std::string* before = loader.Text(kind.info->name);
        const ordered_json* read = loader.Document(kind.info->name);
        if (rewrite.path.empty() || !before || !read) {
            result.report.Error(kind.info->file, "", "cannot be read again for rewriting");
            continue;
        }
        // A copy of the whole document, so only the stat list is replaced. An existing ArmyDatas
        // key keeps its place among the fields; a missing one is added at the end.
        ordered_json doc = *read;
        ArmyData& asset = *kind.asset;
        asset.CopyData();
        ordered_json rows = ordered_json::array();
        for (const ArmyConfigData& row : asset.ArmyDatas) rows.push_back(ToJson(row));
        doc["ArmyDatas"] = std::move(rows);
        rewrite.text = Format(doc);
        // Texts are compared, not stats: a file with the right numbers in another layout is
        // rewritten too. Once it is in this layout, a further run finds it equal and leaves it.
        rewrite.changed = rewrite.text != *before;
        result.lines.push_back(kind.info->file + ": " + std::to_string(asset.ArmyDatas.size()) +
                               " stat rows from " + kind.raw->name +
                               (rewrite.changed ? " (rewritten)" : " (unchanged)"));
        rewrites.push_back(std::move(rewrite));
    }
    // Writing waits until every kind has been read and prepared. A failed write is reported and
    // the remaining files are still tried.
    for (const Rewrite& rewrite : rewrites) {
        std::string error;
        if (rewrite.changed && Engine::WriteOutputFile(rewrite.path, rewrite.text, error) !=
                                   Engine::OutputStatus::Written) {
            result.report.Error(rewrite.display, "", error);
            result.writeFailed = true;
        }
    }
    return result;
}

// Both modes share the checks down to the document's copy; after that, sync rebuilds the side's
// list and the plain mode adds to its end. Each early return before that point comes ahead of any
// write.
DataToolResult AddUnitInfos(const fs::path& assetsDir, std::string_view level, TeamType side,
                            bool sync) {
    DataToolResult result;
    FolderAssetSource source(assetsDir);
    if (!source.RootExists()) {
        result.report.Error(assetsDir.generic_string(), "", "not an asset folder");
        return result;
    }
    std::string file, nameError;
    if (!AssetFileForName(level, file, nameError)) {
        result.report.Error(std::string(level), "", "not a level's asset name: " + nameError);
        return result;
    }
    if (side != TeamType::Player && side != TeamType::Enemy) {
        result.report.Error(source.DisplayPath(file), "", "the side must be player or enemy");
        return result;
    }
    const bool player = side == TeamType::Player;
    const std::string mapField = player ? "/mapPlayerData" : "/mapEnemyData";
    const std::string listKey = player ? "UnitPlayerInfos" : "UnitEnemyInfos";

    DataReport all;
    AssetLoader loader(source, all);
    // The name is taken back from the file name, so the loader is asked in its own form however
    // the caller spelled the level.
    std::shared_ptr<LevelData> data = loader.LoadLevelData(AssetNameForFile(file));
    const AssetInfo* info = loader.InfoByName(AssetNameForFile(file));
    if (!data || !info) {
        CopyDiagnostics(all, {source.DisplayPath(file)}, result.report);
        // With no error recorded for the file, it is either absent or an asset of another type;
        // naming the GameData file, for example, gives "is a GameData, not a LevelData".
        if (!result.report.HasErrors()) {
            result.report.Error(source.DisplayPath(file), "",
                                info ? "is a " + info->type + ", not a LevelData" : "missing");
        }
        return result;
    }
    // The records being filled in may still be blank from an earlier run; only what this
    // tool reads - the file itself, the layout reference and the layout - has to be sound.
    std::vector<std::string> blocking;
    const std::shared_ptr<MapData>& map = data->MapFor(side);
    const AssetInfo* mapInfo = map ? loader.Info(map.get()) : nullptr;
    // The level counts as usable when the file as a whole, the reference to the layout and the
    // layout itself are all in order. Errors elsewhere in the level, such as in blank unit
    // records, do not block.
    if (!info->CleanOn(mapField) || !map || !mapInfo || !mapInfo->Clean() || !info->CleanOn("")) {
        blocking.push_back(info->file);
        if (mapInfo) blocking.push_back(mapInfo->file);
    }
    CopyDiagnostics(all, blocking, result.report);
    // A blocked run may have copied warnings only, or nothing at all when no layout is set. This
    // error makes sure it stops below instead of going on to use a null `mapInfo`.
    if (!blocking.empty() && !result.report.HasErrors()) {
        result.report.Error(info->file, mapField, "names no usable layout");
    }
    if (result.report.HasErrors()) return result;

    const fs::path path = source.ResolvedPath(file);
    const ordered_json* read = loader.Document(info->name);
    if (path.empty() || !read) {
        result.report.Error(info->file, "", "cannot be read again for rewriting");
        return result;
    }
    ordered_json doc = *read;
    // A null under the key is refused here as well, so past this point the key is either absent or
    // a list.
    if (doc.contains(listKey) && !doc[listKey].is_array()) {
        result.report.Error(info->file, "/" + listKey, "expected a list of unit records");
        return result;
    }
    if (sync) {
        SyncUnitInfos(*info, *mapInfo, map, doc, listKey, path, result);
        return result;
    }
    // Must be counted before the append, as it marks where the new records begin: with 4 records
    // before and 3 added, indexes 4 to 6 go into the document and the first 4 stay as the file has
    // them.
    const std::size_t from = data->UnitInfos(side).size();
    const std::size_t added = data->AppendUnitInfos(side);
    ordered_json& list = doc[listKey];
    // Indexing creates a missing key as null, which becomes an empty list here.
    if (list.is_null()) list = ordered_json::array();
    std::string ids;
    const std::vector<UnitInfo>& records = data->UnitInfos(side);
    for (std::size_t i = from; i < records.size(); ++i) {
        list.push_back(ToJson(records[i]));
        ids += (ids.empty() ? "" : ", ") + FloatText(records[i].slotID);
    }
    std::string error;
    // With nothing added the write is skipped, and the message below says why the file did not
    // change.
    if (added > 0 &&
        Engine::WriteOutputFile(path, Format(doc), error) != Engine::OutputStatus::Written) {
        result.report.Error(info->file, "", error);
        result.writeFailed = true;
        return result;
    }
    if (added == 0) {
        result.lines.push_back(info->file + ": " + mapInfo->name +
                               " has no unit slot, so no record was appended");
    } else {
        // Running the plain mode again appends for the same slots once more, so when there were
        // records before, the line points to --sync.
        result.lines.push_back(info->file + ": appended " + std::to_string(added) +
                               " unit records to " + listKey + " for the unit slots " + ids +
                               " of " + mapInfo->name +
                               "; fill in their unitID, unitLevel and Mass" +
                               (from > 0 ? " (there were " + std::to_string(from) +
                                               " records before: --sync brings a side in step "
                                               "with a changed layout instead)"
                                         : std::string()));
    }
    return result;
}

// A record that is null or unknown to the loader gives an empty name instead of being left out, so
// positions in the list still match GameData's play order.
std::vector<std::string> LevelAssetNames(const fs::path& assetsDir) {
    FolderAssetSource source(assetsDir);
    DataReport report;
    AssetLoader loader(source, report);
    std::vector<std::string> names;
    const std::shared_ptr<GameData> data = loader.LoadGameData();
    if (!data) return names;
    for (const auto& level : data->levelDatas) {
        const AssetInfo* info = level ? loader.Info(level.get()) : nullptr;
        names.push_back(info ? info->name : std::string());
    }
    return names;
}

namespace {

// Where the file as it was is kept: the first of `.bak`, `.bak2`, ... that names nothing at
// all. A link there counts as taken, dangling or not: writing it would follow it out of the
// folder and make its target.
fs::path KeptCopyName(const fs::path& path) {
    fs::path keep = path;
    keep += ".bak";
    std::error_code ec;
    for (int n = 2; fs::exists(fs::symlink_status(keep, ec)); ++n) {
        keep = path;
        // Added to the full file name without replacing the extension. If Level03.json.bak and
        // Level03.json.bak2 are there, the result is Level03.json.bak3; the plain .bak counts as
        // the first, hence the start at 2.
        keep += ".bak" + std::to_string(n);
    }
    return keep;
}

}  // namespace

// Tries the same two targets per level as WriteEnemyStatScales, the file and its next free copy
// name, but only asks whether they could be written. It does not load the levels, so broken data
// does not show up here.
DataToolResult CheckEnemyStatScalesWritable(const fs::path& assetsDir,
                                            const std::vector<std::string>& names) {
    DataToolResult result;
    const FolderAssetSource source(assetsDir);
    for (const std::string& name : names) {
        std::string file, nameError;
        if (!AssetFileForName(name, file, nameError)) continue;  // the write reports it
        const fs::path path = source.ResolvedPath(file);
        // Left to the write as well, which refuses an empty path.
        if (path.empty()) continue;
        for (const fs::path& target : {path, KeptCopyName(path)}) {
            std::string failure;
            const Engine::OutputStatus status = Engine::CheckOutputFile(target, failure);
            if (status == Engine::OutputStatus::Written) continue;
            result.report.Error(source.DisplayPath(file), "", failure);
            // Failed alone sets the flag; other refusals appear only as errors. Combining it with
            // the old value keeps a failure from an earlier level.
            result.writeFailed = result.writeFailed || status == Engine::OutputStatus::Failed;
            // One error per level is enough, so the copy's name is not tried once the file itself
            // is refused.
            break;
        }
    }
    return result;
}

// Levels are handled one at a time, copy first and rewrite second, and one that cannot be done
// does not hold up the rest. Levels already written stay written when a later one fails.
DataToolResult WriteEnemyStatScales(const fs::path& assetsDir,
                                    const std::vector<std::pair<std::string, float>>& scales,
                                    const std::string& field) {
    DataToolResult result;
    FolderAssetSource source(assetsDir);
    if (!source.RootExists()) {
        result.report.Error(assetsDir.generic_string(), "", "not an asset folder");
        return result;
    }
    DataReport all;
    AssetLoader loader(source, all);
    for (const auto& [name, scale] : scales) {
        std::string file, nameError;
        if (!AssetFileForName(name, file, nameError)) {
            result.report.Error(name, "", "not a level's asset name: " + nameError);
            continue;
        }
        const std::shared_ptr<LevelData> level = loader.LoadLevelData(name);
        const AssetInfo* info = loader.InfoByName(name);
        const ordered_json* read = info ? loader.Document(name) : nullptr;
        const std::string* before = info ? loader.Text(name) : nullptr;
        const fs::path path = source.ResolvedPath(file);
        // CleanOn("") asks about the file as a whole, so an error in a single field need not stop
        // the scale from being set.
        if (!level || !info || !info->CleanOn("") || !read || !before || path.empty()) {
            CopyDiagnostics(all, {source.DisplayPath(file)}, result.report);
            if (!result.report.HasErrors())
                result.report.Error(source.DisplayPath(file), "", "cannot be rewritten");
            continue;
        }
        ordered_json doc = *read;
        // As the designer would type it: 0.979, not the float's 0.97899997234.
        doc[field] = std::round(static_cast<double>(scale) * 1000.0) / 1000.0;
        const fs::path keep = KeptCopyName(path);
        std::string error;
        // The copy holds the text as loaded, not a formatted version, and has to be written before
        // the level is. If it cannot be, the level is left untouched, since its old contents would
        // have no copy.
        if (Engine::WriteOutputFile(keep, *before, error) != Engine::OutputStatus::Written) {
            result.report.Error(info->file, "", "cannot keep the file as it was: " + error);
            result.writeFailed = true;
            continue;
        }
        if (Engine::WriteOutputFile(path, Format(doc), error) != Engine::OutputStatus::Written) {
            result.report.Error(info->file, "", error);
            result.writeFailed = true;
            continue;
        }
        result.lines.push_back(info->file + ": " + field + " " + FloatText(scale) +
                               " (the file as it was: " + keep.filename().string() + ")");
    }
    return result;
}

DataToolResult WriteAssetSchemas(const fs::path& dir) {
    DataToolResult result;
    std::error_code ec;
    fs::create_directories(dir, ec);
    // A folder that already exists is no error for create_directories.
    if (ec) {
        result.report.Error(dir.generic_string(), "", "cannot make the folder: " + ec.message());
        result.writeFailed = true;
        return result;
    }
    std::size_t written = 0;
    for (const AssetType& type : AssetTypes()) {
        const fs::path path = dir / SchemaFileName(type.name);
        const std::string text = Format(AssetTypeSchema(type.name));
        std::string before, error;
        // A schema that cannot be read, such as one not made yet, counts as different and is
        // written. Equal text is skipped, which leaves the file's time stamp alone.
        if (Engine::ReadInputFile(path, before, error) == Engine::InputStatus::Read &&
            before == text)
            continue;
        if (Engine::WriteOutputFile(path, text, error) != Engine::OutputStatus::Written) {
            result.report.Error(path.generic_string(), "", error);
            result.writeFailed = true;
            continue;
        }
        ++written;
    }
    // The first number is every type in the table, the second only the files written in this run:
    // with 12 types and one changed schema it reads "12 asset type schemas (1 written)".
    result.lines.push_back(dir.generic_string() + ": " + std::to_string(AssetTypes().size()) +
                           " asset type schemas (" + std::to_string(written) + " written)");
    return result;
}
