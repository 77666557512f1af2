/*
 * Builds the `data` command, whose subcommands check, rewrite, list, describe and draw the
 * designer's asset folder. Parsing only fills option objects held by shared pointers and stores a
 * closure in `action`; the work starts when that closure is run later, and its result is the exit
 * code. A closure that reads or rewrites assets first settles on a folder, then calls a Run
 * function that takes separate streams for results and for diagnostics. Validation and loading for
 * play share the same checked load followed by the template check, which needs the loader's report
 * and spawner names.
 */
#include "app/data_command.h"

#include <algorithm>
#include <cctype>
#include <iostream>
#include <limits>
#include <ostream>
#include <set>

#include "app/play_command.h"
#include "app/window_game.h"
#include "combat/object_pooler.h"
#include "data/asset_source.h"
#include "data/data_tools.h"
#include "data/data_validator.h"
#include "data/game_data.h"
#include "engine/scene/templates.h"
#include "live/layout_preview.h"
#include "live/level_overview.h"
#include "scenes/content_check.h"
#include "scenes/match_scene.h"

namespace App {
namespace {

// One instance serves several subcommands, which works because a run picks exactly one of them.
// `dir` is the positional DIR for some and the `--out` folder for `schema`; `side` keeps the
// letter case the user typed.
struct DataOptions {
    std::string dir;
    std::string level;
    std::string side;
};

// A DIR named on the subcommand wins over `--assets`; only without it does AssetsDir choose. This
// is for commands that read: those that rewrite go through AssetsDirToRewrite, which can refuse.
std::string Folder(const DataOptions& options, const CommonOptions& common) {
    return options.dir.empty() ? AssetsDir(common) : options.dir;
}

void Print(const DataReport& report, std::ostream& err) {
    for (const DataDiagnostic& d : report.Entries()) err << d.Text() << '\n';
}

// Expects data that passed validation, yet still tolerates null entries: a kind without an asset
// adds neither to the kinds nor to the stat rows, and a missing rope or plank table counts as 0
// rows.
std::string Summary(const std::string& dir, const GameData& data, std::size_t warnings) {
    std::size_t statRows = 0;
    std::size_t kinds = 0;
    if (data.armyDatabase) {
        for (const auto& [kind, asset] : data.armyDatabase->armyDatabase) {
            if (!asset) continue;
            ++kinds;
            statRows += asset->ArmyDatas.size();
        }
    }
    // Layouts are counted by address, so one that several levels share, or that is also in the
    // lists below, counts once. Two levels with the same player layout and different enemy layouts
    // give 3, not 4.
    std::set<const MapData*> maps;
    for (const auto& level : data.levelDatas) {
        if (!level) continue;
        maps.insert(level->mapPlayerData.get());
        maps.insert(level->mapEnemyData.get());
    }
    for (const auto& m : data.mapPlayerDatas) maps.insert(m.get());
    for (const auto& m : data.mapEnemyDatas) maps.insert(m.get());
    // A level or list entry without a layout leaves a null in the set, which would otherwise count
    // as one more layout.
    maps.erase(nullptr);
    std::string line =
        dir + ": valid: " + std::to_string(data.levelDatas.size()) + " levels, " +
        std::to_string(maps.size()) + " layouts, " + std::to_string(kinds) + " unit kinds with " +
        std::to_string(statRows) + " stat rows, " +
        std::to_string(data.ropeData ? data.ropeData->rawRopes.size() : 0) + " rope rows, " +
        std::to_string(data.rawBarData ? data.rawBarData->rawBars.size() : 0) + " plank rows";
    if (warnings > 0) line += " (" + std::to_string(warnings) + " warnings)";
    return line;
}

// What the data validator cannot see: the templates the spawner's asset names are built by the
// program. A folder without that asset plays with the program's own names. The game's start
// and `data validate` both ask here, so validate passes only what the game will start with.
bool TemplatesOk(const FolderAssetSource& source, const GameDataLoad& load, std::ostream& err) {
    // Checked beside the data's own faults, so one run shows them all - but not the names of
    // a spawner file that did not read: its own lines say what is wrong with it.
    const std::string poolerFile = source.DisplayPath("ObjectPooler.json");
    // Only an error ends the check here; a warning about the spawner file lets it go on. The match
    // is on the file's text, so it relies on the report naming files as DisplayPath does. Leaving
    // before the templates are registered means there is nothing to clear.
    for (const DataDiagnostic& d : load.report.Entries())
        if (d.file == poolerFile && d.severity == DataSeverity::Error) return false;
    Scenes::RegisterGameTemplates();
    std::shared_ptr<ObjectPoolerData> names = load.pooler;
    if (!names) names = Scenes::MakeGamePooler();
    // The result is kept rather than returned at once, so that the registry is cleared after a
    // failed check too.
    const bool ok = Scenes::CheckPoolerTemplates(names.get(), poolerFile, err);
    // The registry outlives main otherwise, and its objects must go while the engine's object
    // table still exists; a match registers them again when it builds its scene.
    Engine::Templates::Clear();
    return ok;
}

}  // namespace

// Exit code 0 for a valid folder, with the summary on `out`; 2 for a folder that does not exist or
// breaks a rule, with the reasons on `err` and nothing on `out`.
int RunDataValidate(const std::string& assetsDir, std::ostream& out, std::ostream& err) {
    FolderAssetSource source(assetsDir);
    if (!source.RootExists()) {
        err << assetsDir << ": /: not an asset folder\n";
        return 2;
    }
    const GameDataLoad load = LoadGameDataChecked(source);
    Print(load.report, err);
    // Called before the validity test, not inside it: `||` would skip the template check once the
    // data had failed, and its messages would be lost.
    const bool templatesOk = TemplatesOk(source, load, err);
    if (!load.Valid() || !templatesOk) return 2;
    out << Summary(assetsDir, *load.gameData, load.report.WarningCount()) << '\n';
    return 0;
}

int RunDataImport(const std::string& assetsDir, std::ostream& out, std::ostream& err) {
    const DataToolResult result = ImportArmyData(assetsDir);
    Print(result.report, err);
    for (const std::string& line : result.lines) out << line << '\n';
    // A failed write is tested first, so it gives 1 even when the result is not Ok for other
    // reasons; 2 is left for bad input. The lines above are printed in either case.
    if (result.writeFailed) return 1;
    return result.Ok() ? 0 : 2;
}

int RunDataAddUnitInfos(const std::string& assetsDir, const std::string& level, TeamType side,
                        bool sync, std::ostream& out, std::ostream& err) {
    const DataToolResult result = AddUnitInfos(assetsDir, level, side, sync);
    Print(result.report, err);
    for (const std::string& line : result.lines) out << line << '\n';
    if (result.writeFailed) return 1;
    return result.Ok() ? 0 : 2;
}

// Returns null once the reason is on `err`, so a caller only has to stop. Warnings are printed as
// well but do not prevent loading.
std::shared_ptr<GameData> LoadGameDataForPlay(const std::string& assetsDir, std::ostream& err,
                                              StaleStats stale) {
    FolderAssetSource source(assetsDir);
    if (!source.RootExists()) {
        err << assetsDir << ": /: not an asset folder\n";
        return nullptr;
    }
    GameDataLoad load = LoadGameDataChecked(source, stale);
    Print(load.report, err);
    // Unlike validation, this stops at the first failing stage: with invalid data the template
    // check is not run.
    if (!load.Valid() || !TemplatesOk(source, load, err)) return nullptr;
    return load.gameData;
}

// `common` and `action` are captured by reference and used after this function has returned, so
// both must outlive the parse and the run.
void AddDataCommand(CLI::App& cli, CommonOptions& common, CommandAction& action) {
    // The options live as long as the callbacks that hold them, which CLI11 keeps for the run.
    auto options = std::make_shared<DataOptions>();
    CLI::App* data = cli.add_subcommand("data",
                                        "Designer tools: check, import and fill the "
                                        "asset files");
    // Exactly one subcommand must follow, so a bare `data` fails the parse.
    data->require_subcommand(1);

    CLI::App* validate = data->add_subcommand(
        "validate",
        "Check every rule of the asset folder: a one-line summary, or one line per "
        "breach and exit 2");
    validate->add_option("DIR", options->dir, "Asset folder (default: --assets)");
    AddCommonOptions(*validate, common);
    validate->callback([&action, &common, options] {
        action = [&common, options] {
            return RunDataValidate(Folder(*options, common), std::cout, std::cerr);
        };
    });

    CLI::App* importer = data->add_subcommand(
        "import", "Run the stat imports: rebuild every kind asset's stat rows from its raw table");
    importer->add_option("DIR", options->dir, "Asset folder (default: --assets)");
    AddCommonOptions(*importer, common);
    importer->callback([&action, &common, options] {
        action = [&common, options] {
            const auto dir = AssetsDirToRewrite(common, options->dir, "data import");
            // No folder means AssetsDirToRewrite declined the installed data and has already said
            // so on stderr; that counts as bad input.
            return dir ? RunDataImport(*dir, std::cout, std::cerr) : 2;
        };
    });

    CLI::App* addUnits = data->add_subcommand(
        "add-unit-infos",
        "Append a blank unit record per unit slot of a side's layout to a level, in spawn order");
    addUnits->add_option("LEVEL", options->level, "The level's asset name, e.g. levels/Level03")
        ->required();
    addUnits->add_option("SIDE", options->side, "player or enemy")
        ->required()
        ->check(CLI::IsMember({"player", "enemy"}, CLI::ignore_case));
    // The flag is bound to the pointed-to bool, so the callback must hold this pointer: without
    // that capture the bool would be gone by the time the parse writes to it.
    auto sync = std::make_shared<bool>(false);
    addUnits->add_flag("--sync", *sync,
                       "Bring the side's records in step with its layout instead: add records "
                       "for new slots, drop those of slots that are gone, in spawn order");
    AddCommonOptions(*addUnits, common);
    addUnits->callback([&action, &common, options, sync] {
        action = [&common, options, sync] {
            // The check accepts any letter case but leaves the text as typed. Without lowering it,
            // "Player" would pass the check, fail the comparison below and be taken for the
            // enemy's side.
            std::string side = options->side;
            std::transform(side.begin(), side.end(), side.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            // This command has no DIR, so an empty one is passed, and `--assets` is the way to
            // name a folder outright.
            const auto dir = AssetsDirToRewrite(common, {}, "data add-unit-infos");
            if (!dir) return 2;
            return RunDataAddUnitInfos(*dir, options->level,
                                       side == "player" ? TeamType::Player : TeamType::Enemy, *sync,
                                       std::cout, std::cerr);
        };
    });

    auto balanceFile = std::make_shared<std::string>();
    CLI::App* levels = data->add_subcommand(
        "levels",
        "One line per level in play order: layouts, units by kind and level, supports, the "
        "enemy's hit points, its stat scale and a balance run's win rate");
    levels->add_option("DIR", options->dir, "Asset folder (default: --assets)");
    levels->add_option("--balance", *balanceFile,
                       "A balance --json file whose win rates to show beside the levels");
    AddCommonOptions(*levels, common);
    levels->callback([&action, &common, options, balanceFile] {
        action = [&common, options, balanceFile] {
            return RunDataLevels(Folder(*options, common), *balanceFile, std::cout, std::cerr);
        };
    });

    CLI::App* schema = data->add_subcommand(
        "schema",
        "Write a JSON Schema per asset type into a folder, for editors that complete and check "
        "the fields (the asset folder's own are in its schemas/ folder)");
    // Required, so `dir` needs no default here and the asset folder is not looked up.
    schema->add_option("--out", options->dir, "The folder to write them into")->required();
    AddCommonOptions(*schema, common);
    schema->callback([&action, options] {
        action = [options] {
            const DataToolResult result = WriteAssetSchemas(options->dir);
            Print(result.report, std::cerr);
            for (const std::string& line : result.lines) std::cout << line << '\n';
            return result.writeFailed ? 1 : 0;
        };
    });

    auto preview = std::make_shared<LayoutPreviewOptions>();
    auto previewSide = std::make_shared<std::string>("both");
    auto previewFalls = std::make_shared<float>(0.0f);
    CLI::App* show = data->add_subcommand(
        "preview",
        "Draw a level's formations at rest with each slot's key beside it, into a PNG "
        "(no display needed)");
    show->add_option("LEVEL", preview->level,
                     "The level's asset name (levels/Level03) or a level number")
        ->required();
    show->add_option("--out", preview->out, "The PNG file to write")->required();
    show->add_option("--side", *previewSide, "player, enemy or both (side by side)")
        ->check(CLI::IsMember({"player", "enemy", "both"}, CLI::ignore_case))
        ->capture_default_str();
    // The bounds are float's own, since the text is checked as a double but stored in a float:
    // 1e39 is refused at parse time. The option pointer is kept to tell later whether the flag was
    // given.
    CLI::Option* falls =
        show->add_option("--what-falls", *previewFalls,
                         "Outline what falls if the plank of the plank slot with this key broke")
            ->transform(
                RealNumber(-std::numeric_limits<float>::max(), std::numeric_limits<float>::max()));
    auto previewSize = std::make_shared<std::string>();
    show->add_option("--size", *previewSize, "One side's picture size, e.g. 540x960")
        ->check(WindowSizeText());
    AddCommonOptions(*show, common);
    show->callback([&action, &common, preview, previewSide, previewFalls, previewSize, falls] {
        action = [&common, preview, previewSide, previewFalls, previewSize, falls] {
            std::string side = *previewSide;
            std::transform(side.begin(), side.end(), side.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            // After the member check the only other text is "both", which is passed on as None.
            preview->side = side == "player"  ? TeamType::Player
                            : side == "enemy" ? TeamType::Enemy
                                              : TeamType::None;
            // Asks whether the option was given instead of testing the value, because 0 is also
            // the default: `--what-falls 0` must still count as a request for key 0.
            if (falls->count() > 0) preview->whatFalls = *previewFalls;
            if (!previewSize->empty()) preview->size = ParseWindowSize(*previewSize);
            ApplyCommonOptions(common);
            // Comes before the data is loaded, so an unusable path ends the run early; a code of 0
            // falls through to the drawing.
            if (const int code = CheckOutputOption(preview->out, "--out", 1)) return code;
            const std::string assetsDir = AssetsDir(common);
            const std::shared_ptr<GameData> data = LoadGameDataForPlay(assetsDir, std::cerr);
            if (!data) return 2;
            return RunLayoutPreview(assetsDir, data, *preview, std::cout, std::cerr);
        };
    });
}

}  // namespace App
