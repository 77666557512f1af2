#pragma once
// The rules that span files: every level against the stat, rope and plank tables it picks
// rows from, and each side's unit records against the unit slots of its layout. A rule is
// checked only where the files it reads loaded without errors of their own, so one fault is
// reported once rather than again by every rule that reads past it.

#include <memory>
#include <string>
#include <vector>

#include "data/data_report.h"

class AssetLoader;
class AssetSource;
class GameData;
struct ObjectPoolerData;

// What a stat list that is not what the import makes of its raw table plays: the list as
// the file has it (a warning says to run the import), or - while a designer edits the raw
// tables under a live reload - the import made in memory, the file left as it is.
enum class StaleStats : unsigned char { PlayTheFile, PlayTheImport };

// A kind asset whose stat rows were replaced by the import in memory (StaleStats::PlayTheImport).
struct ImportedInMemory {
    std::string file;  // the kind asset's file, as messages name it
    std::string raw;   // its raw table's asset name
    std::string what;  // how the file differs: "row 13 (unit level 13, LevelID 13) differs ..."
};

void ValidateGameData(const GameData& data, const AssetLoader& loader, DataReport& report,
                      StaleStats stale = StaleStats::PlayTheFile,
                      std::vector<ImportedInMemory>* imported = nullptr);

struct GameDataLoad {
    std::shared_ptr<GameData> gameData;
    // The object spawner's template names, read by name ("ObjectPooler") when the folder has
    // that file: nothing in GameData refers to it.
    std::shared_ptr<ObjectPoolerData> pooler;
    DataReport report;
    std::vector<ImportedInMemory> imported;  // with StaleStats::PlayTheImport

    // The game may start on this data: it loaded and breaks no rule (warnings allowed).
    bool Valid() const { return gameData && !report.HasErrors(); }
};

// The whole asset folder: GameData.json and all it refers to, every rule within and across
// files, and one warning for each file that nothing refers to (the game never loads it, so
// its faults stop nothing).
GameDataLoad LoadGameDataChecked(const AssetSource& source,
                                 StaleStats stale = StaleStats::PlayTheFile);
