#pragma once
// `roperumble data ...`: the designers' tools on the asset folder.
//   data validate [DIR]               every rule; a one-line summary (exit 0) or one line per
//                                     breach (exit 2)
//   data import [DIR]                 runs the stat imports, rewrites the kind assets
//   data add-unit-infos LEVEL SIDE    appends a blank record per unit slot of a side's layout
//                                     (--sync: brings the records in step with the layout)
// DIR, when given, is the asset folder; otherwise --assets, otherwise the source tree's.

#include <iosfwd>
#include <memory>
#include <string>

#include "app/command.h"
#include "data/data_validator.h"
#include "data/types.h"

class GameData;

namespace App {

void AddDataCommand(CLI::App& cli, CommonOptions& common, CommandAction& action);

int RunDataValidate(const std::string& assetsDir, std::ostream& out, std::ostream& err);
int RunDataImport(const std::string& assetsDir, std::ostream& out, std::ostream& err);
int RunDataAddUnitInfos(const std::string& assetsDir, const std::string& level, TeamType side,
                        bool sync, std::ostream& out, std::ostream& err);

// For every command that plays: the checked designer data, or null after writing one line per
// breach to `err` - the caller then exits with 2 rather than start a game that would fail
// later. Warnings are written too but do not stop the game.
// `stale`: a live reload (`play --watch`) plays the import of an edited raw table from the
// start, as its reloads do.
std::shared_ptr<GameData> LoadGameDataForPlay(const std::string& assetsDir, std::ostream& err,
                                              StaleStats stale = StaleStats::PlayTheFile);

}  // namespace App
