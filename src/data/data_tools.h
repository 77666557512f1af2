#pragma once
// The designers' tools on an asset folder: the stat import and the filling of a side's unit
// records from its layout. Both rewrite asset files in place (atomically: a crash leaves the
// old file or the new one), keep everything else in the file as it was, and leave a file
// untouched when what its rewrite reads is broken.

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/data_report.h"
#include "data/types.h"

struct DataToolResult {
    DataReport report;               // what could not be done, and why
    std::vector<std::string> lines;  // what was done, one line each
    bool writeFailed = false;        // the data was fine but a file could not be written

    bool Ok() const { return !report.HasErrors(); }
};

// Runs CopyData of every kind asset in the folder (the stat assets of unit_kinds.h: ChickenData,
// KongData, ... files) and rewrites those whose stat list changes; the raw tables
// stay as they are. Each kind imports on its own: one whose file or raw table is broken, or
// that has no raw table, is reported and left as it is while the others import; a file whose
// type cannot be told is left out with a warning. Running it again changes nothing.
DataToolResult ImportArmyData(const std::filesystem::path& assetsDir);

// Appends one blank record (the slot's key; kind None, level 0, mass 0 for the designer to
// fill in) per unit slot of the side's layout, in spawn order, to the level's records for that
// side, and rewrites the level file. `level` is the level's asset name ("levels/Level03").
//
// With `sync`, the side's records are brought in step with a layout that changed instead:
// every unit slot keeps its record as the file has it (the first with its key), a slot with
// none gets a blank one, records whose slot is gone are dropped, and the list is written in
// spawn order. Nothing is written when the list already is in step, or when a record's key
// cannot be read (it could not be told which slot it belongs to).
DataToolResult AddUnitInfos(const std::filesystem::path& assetsDir, std::string_view level,
                            TeamType side, bool sync = false);

// The asset names of GameData's level records in play order ("levels/Level03"), one per
// record; empty when GameData.json cannot be read.
std::vector<std::string> LevelAssetNames(const std::filesystem::path& assetsDir);

// Sets `enemyStatScale` of each named level (asset name, scale) and rewrites its file; the
// file as it was is kept beside it first (`Level03.json.bak`, or `.bak2`, `.bak3`, ... when
// an older copy is there), so nothing a designer wrote is lost. A level whose file is broken
// is reported and left alone.
// `field` names the record's field written: a difficulty's own (LevelData::EnemyStatScaleField).
DataToolResult WriteEnemyStatScales(const std::filesystem::path& assetsDir,
                                    const std::vector<std::pair<std::string, float>>& scales,
                                    const std::string& field = "enemyStatScale");

// What WriteEnemyStatScales would write for these level asset names, looked at with nothing
// written: each file, the folder its old copy goes in. `writeFailed` when one cannot be written
// (no permission), errors in the report for each; a long tune checks this before it starts.
DataToolResult CheckEnemyStatScalesWritable(const std::filesystem::path& assetsDir,
                                            const std::vector<std::string>& names);

// Writes the JSON Schema of every asset type (asset_schema.h) into `dir`, one
// `<Type>.schema.json` each, creating the folder; a schema already as it would be written is
// left alone.
DataToolResult WriteAssetSchemas(const std::filesystem::path& dir);

// The files are written in one layout so that rewriting never churns a diff: two-space
// indents, and an object or list that holds only plain values on a single line.
std::string FormatAssetJson(std::string_view jsonText);
