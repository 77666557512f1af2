/*
 * Plays the balance matches repeatedly with varied settings: once per bot skill for a wider table,
 * or round after round with new enemy scales until each level's win rate nears its target. In a
 * tune, every level has its own Search, and one call of RunBalanceMatches per round probes all
 * levels still open. The rows that come back narrow each level's range and update its best probe,
 * which becomes the TunedLevel that is printed and written. RunTuneCommand wraps this in a fixed
 * order: check that the files can be written, search, print, write, then load the folder again.
 * Tables go to stdout, and progress and diagnostics to stderr.
 */
#include "balance/balance_tune.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "balance/balance_stats.h"
#include "data/asset_source.h"
#include "data/data_tools.h"
#include "data/data_validator.h"
#include "data/game_data.h"
#include "engine/platform/usable_cores.h"

namespace App {
namespace {

double Rate(const LevelBalance& row) {
    return row.matches > 0 ? static_cast<double>(row.wins) / row.matches : 0.0;
}

double Spread(double rate, std::int32_t matches) {
    return WinRateError(rate, matches);
}

// Scales written to three decimals: a designer reads 1.189, not 1.18920712.
float Rounded(float scale) {
    // Applied before a scale is played, not only when it is printed, so the reported win rate
    // belongs to exactly the scale that gets written.
    return std::round(scale * 1000.0f) / 1000.0f;
}

// The levels a tune searches: every level, or the one asked for. One level asked for may lie
// beyond the records (it plays one of them again): it takes the last target.
std::vector<std::int32_t> TunedLevelNumbers(const std::shared_ptr<GameData>& data,
                                            const BalanceOptions& options) {
    const auto count = static_cast<std::int32_t>(data->levelDatas.size());
    std::vector<std::int32_t> levels;
    // Level 0 gives 1 to count, and an empty list without records; level 13 gives just 13, even if
    // there are 10 records.
    const std::int32_t from = options.level != 0 ? options.level : 1;
    const std::int32_t to = options.level != 0 ? options.level : count;
    for (std::int32_t level = from; level <= to; ++level) levels.push_back(level);
    return levels;
}

// Level L plays the record GetCurrentLevelData picks for it: the same file gets its scale.
const std::string* LevelRecordName(const std::vector<std::string>& names, std::int32_t level) {
    if (names.empty() || level < 1) return nullptr;
    // The index wraps without subtracting 1: with 10 names, level 3 takes index 3, level 10 index
    // 0 and level 13 index 3 again.
    const std::string& name = names[static_cast<std::size_t>(level) % names.size()];
    return name.empty() ? nullptr : &name;
}

// The state of one level's bisection between rounds. The wanted scale is taken to lie between low,
// where the player wins too often, and high, where he wins too rarely; probe is the scale to play
// next. best is kept apart because the last probe need not be the closest one.
struct Search {
    std::int32_t level = 0;
    double target = 0.0;
    float low = 0.0f, high = 0.0f, probe = 1.0f;
    bool done = false;
    TunedLevel best;
};

}  // namespace

std::unique_ptr<std::vector<LevelBalance>> RunBalanceSkills(const std::shared_ptr<GameData>& data,
                                                            const BalanceOptions& options,
                                                            std::uint64_t seed, std::ostream& err) {
    auto table = std::make_unique<std::vector<LevelBalance>>();
    // One table per skill, turned around below: skills 0 and 1 over levels 1 and 2 give the rows
    // 1/0, 1/1, 2/0, 2/1.
    std::vector<std::vector<LevelBalance>> bySkill;
    for (float skill : options.skills) {
        BalanceOptions one = options;
        one.match.skill = skill;
        // The seed is the same for each skill, so a level's rows differ by the bot's skill and not
        // by the match seeds.
        auto rows = RunBalanceMatches(data, one, seed, err);
        if (!rows) return nullptr;
        bySkill.push_back(std::move(*rows));
    }
    // Level by level, the skills of a level together.
    for (std::size_t i = 0; !bySkill.empty() && i < bySkill.front().size(); ++i)
        for (const auto& rows : bySkill)
            if (i < rows.size()) table->push_back(rows[i]);
    return table;
}

std::unique_ptr<std::vector<TunedLevel>> RunBalanceTune(const std::shared_ptr<GameData>& data,
                                                        const BalanceOptions& options,
                                                        const TuneOptions& tune, std::uint64_t seed,
                                                        std::ostream& err) {
    const auto count = static_cast<std::int32_t>(data->levelDatas.size());
    std::vector<Search> searches;
    for (const std::int32_t level : TunedLevelNumbers(data, options)) {
        Search s;
        s.level = level;
        // The level's place on the line, from 0 to 1. With 10 levels and targets 0.9 to 0.1, level
        // 4 lies at 3/9 and aims for 0.633. Levels past the end are held at 1, and a single record
        // gives 0, the first target.
        const double along =
            count > 1 ? std::min(1.0, static_cast<double>(level - 1) / (count - 1)) : 0.0;
        s.target = tune.first + (tune.last - tune.first) * along;
        s.low = tune.low;
        s.high = tune.high;
        // The geometric middle, since scales act as factors: 0.25 to 4 starts at 1, equally far
        // from both ends as a ratio. Both bounds must be above zero for this and for the ratio
        // test below.
        s.probe = Rounded(std::sqrt(s.low * s.high));
        s.best.level = level;
        s.best.target = s.target;
        // Below any real rate, so it marks a level without a probe and lets the first result count
        // as best.
        s.best.winRate = -1.0;
        searches.push_back(s);
    }
    const auto start = std::chrono::steady_clock::now();
    std::int64_t played = 0;
    for (int round = 1; round <= tune.maxRounds; ++round) {
        BalanceOptions probe = options;
        // Refilled each round with the open levels only, so finished ones cost no more matches.
        probe.levels.clear();
        probe.enemyScales.clear();
        for (const Search& s : searches)
            if (!s.done) {
                probe.levels.push_back(s.level);
                probe.enemyScales[s.level] = s.probe;
            }
        if (probe.levels.empty()) break;
        // An empty list makes the run fall back to options.level; its scale stays in enemyScales
        // under the same number.
        if (options.level != 0) probe.levels.clear();  // the one level, wherever it lies
        // Each round reuses the seed, so a level's rate moves between probes because of the scale
        // and not because of other match seeds.
        const auto rows = RunBalanceMatches(data, probe, seed, err);
        if (!rows) return nullptr;
        for (const LevelBalance& row : *rows) {
            played += row.matches;
            for (Search& s : searches) {
                // Rows are matched by level number, not by position, as finished levels drop out
                // of the table.
                if (s.level != row.level || s.done) continue;
                const double rate = Rate(row);
                ++s.best.probes;
                if (s.best.winRate < 0.0 ||
                    std::abs(rate - s.target) < std::abs(s.best.winRate - s.target)) {
                    // Taken over only when strictly closer, so on a tie the earlier probe stays.
                    // All four values must come from the same probe.
                    s.best.scale = s.probe;
                    s.best.winRate = rate;
                    s.best.matches = row.matches;
                    s.best.spread = Spread(rate, row.matches);
                }
                // A stronger enemy wins more often: the player's rate falls as the scale grows.
                if (std::abs(rate - s.target) <= tune.tolerance) {
                    // The best was updated just above, so the probe accepted here is the one
                    // reported.
                    s.done = true;
                    continue;
                }
                (rate > s.target ? s.low : s.high) = s.probe;
                // With target 0.5 and range 0.25 to 4, a rate of 0.7 at scale 1 raises low to 1
                // and gives 2 next; a rate of 0.3 there lowers high to 2 and gives 1.414.
                const float next = Rounded(std::sqrt(s.low * s.high));
                // Ends when the range is under 1% wide, or when rounding yields the probe just
                // played, which would only repeat the same matches: 0.050 to 0.051 has its middle
                // at 0.0505, which rounds back to 0.050.
                if (s.high / s.low < 1.01f || next == s.probe) s.done = true;
                s.probe = next;
            }
        }
        std::size_t left = 0;
        for (const Search& s : searches) left += !s.done;
        err << "tune: round " << round << ": " << played << " matches, " << left << " of "
            << searches.size() << " levels still searching, "
            << static_cast<int>(
                   std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count())
            << " s\n"
            << std::flush;
    }
    auto out = std::make_unique<std::vector<TunedLevel>>();
    // Levels that ran out of rounds are included too, with their closest probe, so the result has
    // an entry for each level searched.
    for (const Search& s : searches) out->push_back(s.best);
    return out;
}

void PrintTune(const std::vector<TunedLevel>& levels, const BalanceOptions& options,
               std::uint64_t seed, std::ostream& out) {
    // JSON and CSV return early, so the output holds one format and no title line.
    if (options.json) {
        nlohmann::ordered_json doc;
        doc["seed"] = seed;
        doc["matches"] = options.matches;
        doc["skill"] = options.match.skill;
        doc["levels"] = nlohmann::ordered_json::array();
        // The difficulty's own field, as the level files name it.
        const char* const scaleField = LevelData::EnemyStatScaleField(options.match.difficulty);
        for (const TunedLevel& l : levels)
            doc["levels"].push_back({{"level", l.level},
                                     {"target", l.target},
                                     {scaleField, l.scale},
                                     {"winRate", l.winRate},
                                     {"spread", l.spread},
                                     {"matches", l.matches},
                                     {"probes", l.probes}});
        out << doc.dump(2) << '\n';
        return;
    }
    char line[160];
    if (options.csv) {
        out << "level,target,enemy_stat_scale,win_rate,spread,matches,probes\n";
        for (const TunedLevel& l : levels) {
            std::snprintf(line, sizeof line, "%d,%.4f,%.3f,%.4f,%.4f,%d,%d\n", l.level, l.target,
                          static_cast<double>(l.scale), l.winRate, l.spread, l.matches, l.probes);
            out << line;
        }
        return;
    }
    // The cast fits the seed to %llu, as std::uint64_t is unsigned long on some platforms.
    std::snprintf(line, sizeof line, "tune: seed=%llu matches=%d per probe skill=%.2f\n",
                  static_cast<unsigned long long>(seed), options.matches,
                  static_cast<double>(options.match.skill));
    out << line;
    out << "level  target  enemy_scale  win_rate  spread  probes\n";
    for (const TunedLevel& l : levels) {
        std::snprintf(line, sizeof line, "%5d  %6.3f  %11.3f  %8.3f  %6.3f  %6d\n", l.level,
                      l.target, static_cast<double>(l.scale), l.winRate, l.spread, l.probes);
        out << line;
    }
}

int RunTuneCommand(const std::string& assetsDir, const std::shared_ptr<GameData>& data,
                   const BalanceOptions& options, const TuneOptions& tune, std::uint64_t seed) {
    std::vector<std::string> names;
    if (tune.write) {
        // The list is kept for the write after the search, so the files checked here are the files
        // written there.
        names = LevelAssetNames(assetsDir);
        std::vector<std::string> files;
        for (const std::int32_t level : TunedLevelNumbers(data, options))
            if (const std::string* name = LevelRecordName(names, level)) files.push_back(*name);
        // Done before the search, so that files that can't be written stop the command before any
        // match is played.
        const DataToolResult check = CheckEnemyStatScalesWritable(assetsDir, files);
        for (const DataDiagnostic& d : check.report.Entries())
            std::cerr << d.Text() << " (--write: nothing was tuned)\n";
        // Exit codes here and after the write: 1 when writing failed, 2 when the data has errors.
        if (check.report.HasErrors()) return check.writeFailed ? 1 : 2;
    }
    WarnIfFewMatches(options.matches, std::cerr);
    const auto start = std::chrono::steady_clock::now();
    const auto tuned = RunBalanceTune(data, options, tune, seed, std::cerr);
    // A failed worker ends the command before the write, so the level files stay as they are.
    if (!tuned) return 1;
    PrintTune(*tuned, options, seed, std::cout);
    const unsigned cores = Engine::UsableCores();
    std::fprintf(stderr, "tune: wall_s=%.3f jobs=%u cores=%u\n",
                 std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
                 options.jobs != 0 ? options.jobs : cores, cores);
    // The table is already printed, so the scales found can still be read if the write below
    // fails.
    if (!tune.write) return 0;

    std::vector<std::pair<std::string, float>> scales;
    for (const TunedLevel& l : *tuned)
        if (const std::string* name = LevelRecordName(names, l.level))
            scales.emplace_back(*name, l.scale);
    // Only the field of the difficulty that was played is passed, because the scales were measured
    // for that one alone.
    const DataToolResult written = WriteEnemyStatScales(
        assetsDir, scales, LevelData::EnemyStatScaleField(options.match.difficulty));
    for (const DataDiagnostic& d : written.report.Entries()) std::cerr << d.Text() << '\n';
    for (const std::string& line : written.lines) std::cerr << line << '\n';
    // Tested before Ok() so that a failed write returns 1 and not 2.
    if (written.writeFailed) return 1;
    if (!written.Ok()) return 2;
    // Loads from the folder again instead of using the data in memory, so the check covers what
    // was really written.
    FolderAssetSource source(assetsDir);
    const GameDataLoad check = LoadGameDataChecked(source);
    if (!check.Valid()) {
        for (const std::string& e : check.report.ErrorTexts()) std::cerr << e << '\n';
        std::cerr << "tune: the written data does not validate; the files as they were are the "
                     ".bak files beside them\n";
        return 1;
    }
    std::cerr << "tune: wrote " << scales.size() << " level files; the data validates\n";
    return 0;
}

}  // namespace App
