/*
 * Adds the balance subcommand to the command line and turns what was typed into one action to run
 * later. Helper functions bind groups of options to shared structs, and text such as a win-rate
 * pair or a grid is checked while parsing, so bad input ends as a usage error before any match is
 * played. The subcommand's callback only stores the action. When that runs, it loads the game
 * data, checks the level asked for, then goes one of three ways: the tune, the fixed throws, or
 * the plain table with its report and a timing line.
 */
#include "app/balance_command.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <limits>
#include <string>

#include "app/data_command.h"
#include "balance/balance_run.h"
#include "balance/balance_stats.h"
#include "balance/balance_tune.h"
#include "balance/fixed_throws.h"
#include "data/game_data.h"
#include "engine/platform/usable_cores.h"
#include "engine/settings/settings_store.h"

namespace App {
namespace {

// "0.9:0.1" -> (0.9, 0.1); each a win rate from 0 to 1.
bool ParseTarget(const std::string& text, float& first, float& last) {
    // Splits at the first colon, so a second one lands in the right half and has to get past the
    // number reader. Both halves are read before either output is written, which leaves the
    // caller's defaults whole on failure. The order of the two rates is not checked: 0.1:0.9 is
    // accepted as a rising target.
    const auto colon = text.find(':');
    if (colon == std::string::npos) return false;
    const std::string_view all(text);
    const auto a = ReadRealNumber(all.substr(0, colon), 0.0, 1.0);
    const auto b = ReadRealNumber(all.substr(colon + 1), 0.0, 1.0);
    if (!a || !b) return false;
    first = static_cast<float>(*a);
    last = static_cast<float>(*b);
    return true;
}

// At both limits a grid holds 720 x 200 = 144000 drags, each played for the full number of matches
// on a level.
constexpr int kMostAngles = 720;
constexpr int kMostStrengths = 200;

// Reads the text as a real number and then refuses a fraction: 8.5 has floor 8, so it gives
// nullopt, while 8 passes. The lower bound of 1 keeps a zero-sized grid out.
std::optional<int> ReadCount(std::string_view text, int most) {
    const std::optional<double> value = ReadRealNumber(text, 1.0, most);
    if (!value || std::floor(*value) != *value) return std::nullopt;
    return static_cast<int>(*value);
}

// "24x8" (or "24X8", "24×8") -> 24 directions, 8 strengths.
bool ParseGrid(const std::string& text, int& angles, int& strengths) {
    // The first separator found decides, and a bad number beside it fails at once without trying
    // the others. The right half starts after by.size() bytes, not one, because the multiplication
    // sign takes two in UTF-8: in "24×8" it sits at 2 and the 8 at 4.
    for (const std::string_view by : {"x", "X", "\u00d7"}) {
        const auto at = text.find(by);
        if (at == std::string::npos) continue;
        const std::string_view all(text);
        const auto a = ReadCount(all.substr(0, at), kMostAngles);
        const auto s = ReadCount(all.substr(at + by.size()), kMostStrengths);
        if (!a || !s) return false;
        angles = *a;
        strengths = *s;
        return true;
    }
    return false;
}

void AddBalanceDesignerOptions(CLI::App& balance, BalanceOptions& options, TuneOptions& tune) {
    balance.add_flag("--csv", options.csv, "The table as CSV");
    balance
        .add_option("--skills", options.skills,
                    "A row per skill of the autoplay bot, e.g. 0,0.25,0.5,0.75,1")
        ->delimiter(',')
        ->transform(RealNumber(0.0, 1.0));
    balance.add_flag("--tune", tune.tune,
                     "Search each level's enemy stat scale for the win rates of --target");
    balance
        .add_option_function<std::string>(
            "--target",
            [&tune](const std::string& text) {
                // The lambda writes into the caller's struct during parsing, so that struct must
                // outlive this function.
                if (!ParseTarget(text, tune.first, tune.last))
                    throw CLI::ValidationError(
                        "--target",
                        "expected FIRST:LAST win rates from 0 to 1, got '" + text + "'");
            },
            "The tune's win rate at the first level and at the last (default 0.9:0.1)")
        ->type_name("FIRST:LAST");
    balance.add_flag("--write", tune.write,
                     "With --tune: write the scales into the level files (the old files kept "
                     "beside them)");
    // CLI11's get_option throws for a name not yet added, so --json must be registered before this
    // function is called. An exclusion works both ways, whereas needs binds only --write.
    balance.get_option("--csv")->excludes("--json");
    balance.get_option("--write")->needs("--tune");
    // --target also sets the line a --plot draws (balance_stats.cpp).
    balance.get_option("--tune")->excludes("--skills");
}

void AddBalanceReportOptions(CLI::App& balance, BalanceReportOptions& report) {
    balance
        .add_option("--baseline", report.baselineFile,
                    "An earlier balance --json file: the change of each win rate since, and "
                    "whether it stands out of the noise")
        ->check([&report](const std::string& path) {
            // A CLI11 check accepts by returning an empty string and treats other text as the
            // error. The parsed run is kept here, so the file needs no second reading after the
            // matches.
            std::string error;
            std::optional<BalanceRun> run = ReadBalanceRun(path, error);
            if (!run) return path + ": " + error;
            report.baseline = std::move(*run);
            return std::string();
        });
    balance.add_option("--plot", report.plot,
                       "Draw the win rate per level with its error bars and the target line "
                       "(--target) into a PNG");
    balance.get_option("--plot")->excludes("--tune");
    balance.get_option("--baseline")->excludes("--tune");
    // The target line is the tune's aim, and what a plot draws: alone it would mean nothing.
    balance.parse_complete_callback([&balance] {
        // Chained needs calls would demand both options, so the either-or is tested by counts once
        // the subcommand's arguments are parsed.
        if (balance.get_option("--target")->count() > 0 &&
            balance.get_option("--tune")->count() == 0 &&
            balance.get_option("--plot")->count() == 0)
            throw CLI::ValidationError("--target", "needs --tune or --plot");
    });
}

void AddFixedThrowOptions(CLI::App& balance, FixedThrowOptions& fixed) {
    balance.add_flag("--fixed-throws", fixed.on,
                     "Play each drag of --grid repeated every turn: per level the best one, its "
                     "win rate and turns (" +
                         std::to_string(FixedThrowOptions::kDefaultMatches) +
                         " matches per drag unless --matches)");
    balance
        .add_option_function<std::string>(
            "--grid",
            [&fixed](const std::string& text) {
                if (!ParseGrid(text, fixed.angles, fixed.strengths))
                    throw CLI::ValidationError(
                        "--grid",
                        "expected DIRECTIONSxSTRENGTHS, each a whole number from 1 (at "
                        "most " +
                            std::to_string(kMostAngles) + "x" + std::to_string(kMostStrengths) +
                            "), got '" + text + "'");
            },
            "With --fixed-throws: directions x strengths of the drags tried (default 24x8)")
        ->type_name("AxS");
    // --tune and --skills come from AddBalanceDesignerOptions, which therefore has to run before
    // this function.
    balance.get_option("--grid")->needs("--fixed-throws");
    balance.get_option("--fixed-throws")->excludes("--tune")->excludes("--skills");
}

}  // namespace

void AddBalanceCommand(CLI::App& cli, CommonOptions& common, CommandAction& action) {
    // The options keep references into these structs after this function returns. The callback
    // stored in the subcommand shares ownership, so they live through parsing.
    auto options = std::make_shared<BalanceOptions>();
    options->match.autoplay = true;
    CLI::App* balance = cli.add_subcommand(
        "balance", "Autoplay matches on every level, over worker processes: a table per level");
    AddMatchOptions(*balance, options->match, false);
    balance->add_option("--matches", options->matches, "Matches per level")
        ->transform(WholeNumber(1, 100000))
        ->capture_default_str();
    // Starting at 1 leaves 0 free to mean that no level was asked for, which the action tests
    // before it calls PlayedAs.
    balance->add_option("--level", options->level, "Only this level (default: every level)")
        ->transform(WholeNumber(1, std::numeric_limits<std::int32_t>::max()));
    balance->add_option("--jobs", options->jobs, "Worker processes (default: every core)")
        ->transform(WholeNumber(1, 1024));
    balance->add_flag("--json", options->json, "The table as JSON");
    auto tune = std::make_shared<TuneOptions>();
    AddBalanceDesignerOptions(*balance, *options, *tune);
    auto report = std::make_shared<BalanceReportOptions>();
    AddBalanceReportOptions(*balance, *report);
    auto fixed = std::make_shared<FixedThrowOptions>();
    AddFixedThrowOptions(*balance, *fixed);
    AddCommonOptions(*balance, common);
    balance->callback([&action, &common, options, tune, report, fixed, balance] {
        // The count tells a typed value from the default, so --fixed-throws --matches 500 keeps
        // its 500.
        if (fixed->on && balance->count("--matches") == 0)
            options->matches = FixedThrowOptions::kDefaultMatches;
        // The action shares the option structs but holds common by reference, so common must still
        // exist when it runs.
        action = [&common, options, tune, report, fixed] {
            Engine::SettingsStore::LeaveFilesAlone();  // the player's settings stay as they are
            ApplyCommonOptions(common);
            const std::shared_ptr<GameData> data =
                LoadGameDataForPlay(AssetsDir(common), std::cerr);
            // Exit code 2 marks unusable data, level or folder; a run that yields no table returns
            // 1.
            if (!data) return 2;
            // A level asked for is measured as itself: the game's wrap-round would measure
            // another level under its number.
            if (options->level != 0 && !data->PlayedAs(options->level)) {
                std::cerr << "balance: " << data->NoSuchLevel(options->level) << '\n';
                return 2;
            }
            // Without --seed each run starts from seed 1, so two tables can be compared on the
            // same seed.
            const std::uint64_t seed = common.seed.value_or(1);
            if (tune->tune) {
                std::string assetsDir = AssetsDir(common);
                if (tune->write) {
                    // Refused now rather than after an hour of matches.
                    const std::optional<std::string> dir =
                        AssetsDirToRewrite(common, {}, "balance --tune --write");
                    if (!dir) return 2;
                    assetsDir = *dir;
                }
                return RunTuneCommand(assetsDir, data, *options, *tune, seed);
            }
            // The target rates live in the tune options but serve here too, for the line a plot
            // draws.
            if (fixed->on)
                return RunFixedThrowsCommand(data, *options, *fixed, seed, report->plot,
                                             tune->first, tune->last);
            WarnIfFewMatches(options->matches, std::cerr);
            // Started after the data is loaded, so wall_s covers the matches, printing and report
            // but not the loading.
            const auto start = std::chrono::steady_clock::now();
            const auto table = options->skills.empty()
                                   ? RunBalanceMatches(data, *options, seed, std::cerr)
                                   : RunBalanceSkills(data, *options, seed, std::cerr);
            if (!table) return 1;
            PrintBalance(*table, *options, seed, std::cout);
            // A nonzero code from the report becomes the exit code and skips the timing line.
            if (const int code = ReportBalance(*table, *options, *report, data->levelDatas.size(),
                                               tune->first, tune->last, std::cout, std::cerr))
                return code;
            // Timing goes apart from the table, which must not depend on the machine.
            const unsigned cores = Engine::UsableCores();
            // A job count of 0 is shown as the core count: with 8 usable cores, no --jobs prints
            // jobs=8 cores=8, and --jobs 4 prints jobs=4 cores=8.
            std::fprintf(
                stderr, "balance: wall_s=%.3f jobs=%u cores=%u\n",
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
                options->jobs != 0 ? options->jobs : cores, cores);
            return 0;
        };
    });
}

}  // namespace App
