/*
 * Plays every drag of a direction and strength grid on each chosen level, keeps the best drag per
 * level and reports it. RunFixedThrows flattens levels, drags and matches into one job list, hands
 * it to RunBalanceJobs, then walks the results in that same order, folding each drag's matches
 * into a Tally that Better ranks. PrintFixedThrows writes the rows as JSON, CSV or a text table.
 * RunFixedThrowsCommand chains the two, can add a plot and turns failures into an exit code.
 */
#include "balance/fixed_throws.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <nlohmann/json.hpp>
#include <numbers>
#include <string>

#include "balance/balance_plot.h"
#include "data/game_data.h"
#include "engine/platform/usable_cores.h"

namespace App {
namespace {

double Degrees(float radians) {
    return static_cast<double>(radians) * 180.0 / std::numbers::pi;
}

// Sums over one drag's matches. The won sums are kept apart because the mean turns and throws of a
// drag that wins leave out its other matches.
struct Tally {
    std::int32_t matches = 0, wins = 0;
    double turns = 0.0, throws = 0.0, wonTurns = 0.0, wonThrows = 0.0, enemyLost = 0.0;
};

// Better: more wins; then fewer turns to them; without a win, more enemy units taken.
bool Better(const Tally& a, const Tally& b) {
    // A full tie returns false, so the drag met first in grid order stays the best.
    if (a.wins != b.wins) return a.wins > b.wins;
    // The win counts are equal and above zero here, so both divisions are defined: with 2 wins
    // each, 10 won turns (mean 5) beat 12 (mean 6).
    if (a.wins > 0) return a.wonTurns / a.wins < b.wonTurns / b.wins;
    // Totals can be compared without dividing, since each drag plays the same number of matches.
    return a.enemyLost > b.enemyLost;
}

}  // namespace

// Both ends of the direction range are on the grid: with 24 angles, a = 0 gives -45° and a = 23
// gives 90°, about 5.9° apart. A single angle takes the middle, 22.5°, which also avoids dividing
// by zero. Strength counts from s + 1, so no cell is a zero drag: with 8 strengths it runs from
// 0.125 to 1.
FixedThrow FixedThrowAt(const FixedThrowOptions& fixed, int a, int s) {
    const float along =
        fixed.angles > 1 ? static_cast<float>(a) / static_cast<float>(fixed.angles - 1) : 0.5f;
    return {kFixedLowestAngle + along * (kFixedHighestAngle - kFixedLowestAngle),
            static_cast<float>(s + 1) / static_cast<float>(fixed.strengths)};
}

std::unique_ptr<std::vector<LevelFixedThrows>> RunFixedThrows(const std::shared_ptr<GameData>& data,
                                                              const BalanceOptions& options,
                                                              const FixedThrowOptions& fixed,
                                                              std::uint64_t seed,
                                                              std::ostream& err) {
    const std::vector<std::int32_t> levels = BalanceLevels(*data, options);
    // The default grid gives 24 * 8 = 192 drags, so 4 matches per drag make 768 jobs per level.
    const int drags = fixed.angles * fixed.strengths;
    // Every drag plays the same seeded matches of its level: the drags differ only in the drag.
    std::vector<BalanceJob> jobs;
    // The nesting order, level, angle, strength, match, is what the summing loop below relies on;
    // change one and the other must follow.
    for (const std::int32_t level : levels)
        for (int a = 0; a < fixed.angles; ++a)
            for (int s = 0; s < fixed.strengths; ++s)
                for (std::int32_t i = 0; i < options.matches; ++i)
                    jobs.push_back({level, i, FixedThrowAt(fixed, a, s)});
    const auto results = RunBalanceJobs(data, options, jobs, seed, err);
    if (!results) return nullptr;

    auto out = std::make_unique<std::vector<LevelFixedThrows>>();
    // Index into both jobs and results. It runs on across drags and levels and is never reset, so
    // each drag's block of options.matches entries follows the last.
    std::size_t next = 0;
    for (const std::int32_t level : levels) {
        LevelFixedThrows row;
        row.level = level;
        row.drags = drags;
        Tally best;
        // Makes the first drag the best whatever it scored. A drag with no win and no enemy loss
        // would not beat an empty Tally, and row.best would stay unset.
        bool first = true;
        for (int d = 0; d < drags; ++d) {
            Tally t;
            // Read before the match loop moves next on; all jobs of the block carry this same
            // drag.
            const FixedThrow drag = *jobs[next].fixedThrow;
            for (std::int32_t i = 0; i < options.matches; ++i, ++next) {
                const MatchResult& r = (*results)[next];
                ++t.matches;
                t.turns += r.turns;
                t.throws += r.shots;
                t.enemyLost += r.enemyUnitsLost;
                // A match that isn't won still counts in the sums above, but not in the won ones.
                if (r.outcome != MatchOutcome::Win) continue;
                ++t.wins;
                t.wonTurns += r.turns;
                t.wonThrows += r.shots;
            }
            // Adds 1 for a drag with at least one win, however many it has.
            row.winningDrags += t.wins > 0;
            if (first || Better(t, best)) {
                first = false;
                best = t;
                row.best = drag;
            }
        }
        row.matches = best.matches;
        row.wins = best.wins;
        // The divisor matches the sum chosen below: one win in 6 turns out of 4 matches gives 6 /
        // 1, while no win and 40 turns in all gives 40 / 4 = 10. The max keeps it from being zero.
        const double over = best.wins > 0 ? best.wins : std::max(best.matches, 1);
        row.turns = (best.wins > 0 ? best.wonTurns : best.turns) / over;
        row.throws = (best.wins > 0 ? best.wonThrows : best.throws) / over;
        // Unlike turns and throws, this mean is over all matches even when some were won.
        row.enemyLost = best.enemyLost / std::max(best.matches, 1);
        out->push_back(row);
    }
    return out;
}

void PrintFixedThrows(const std::vector<LevelFixedThrows>& levels, const BalanceOptions& options,
                      const FixedThrowOptions& fixed, std::uint64_t seed, std::ostream& out) {
    const auto rate = [](const LevelFixedThrows& l) {
        return l.matches > 0 ? static_cast<double>(l.wins) / l.matches : 0.0;
    };
    if (options.json) {
        // The ordered variant keeps the keys in the order they are inserted.
        nlohmann::ordered_json doc;
        doc["seed"] = seed;
        doc["matches"] = options.matches;
        doc["grid"] = {{"directions", fixed.angles}, {"strengths", fixed.strengths}};
        doc["maxSeconds"] = options.match.maxSeconds;
        doc["levels"] = nlohmann::ordered_json::array();
        for (const LevelFixedThrows& l : levels)
            doc["levels"].push_back({{"level", l.level},
                                     {"angleDegrees", Degrees(l.best.angle)},
                                     {"strength", l.best.strength},
                                     {"matches", l.matches},
                                     {"wins", l.wins},
                                     {"winRate", rate(l)},
                                     {"turns", l.turns},
                                     {"throws", l.throws},
                                     {"enemyUnitsLost", l.enemyLost},
                                     {"winningDrags", l.winningDrags},
                                     {"drags", l.drags}});
        out << doc.dump(2) << '\n';
        return;
    }
    char line[200];
    // Reached only without the JSON option, which wins when both are set.
    if (options.csv) {
        out << "level,angle_deg,strength,matches,wins,win_rate,turns,throws,enemy_lost,"
               "winning_drags,drags\n";
        for (const LevelFixedThrows& l : levels) {
            std::snprintf(line, sizeof line, "%d,%.1f,%.3f,%d,%d,%.4f,%.2f,%.2f,%.2f,%d,%d\n",
                          l.level, Degrees(l.best.angle), static_cast<double>(l.best.strength),
                          l.matches, l.wins, rate(l), l.turns, l.throws, l.enemyLost,
                          l.winningDrags, l.drags);
            out << line;
        }
        return;
    }
    std::snprintf(line, sizeof line,
                  "fixed throws: seed=%llu grid=%dx%d matches=%d per drag max_s=%g\n",
                  static_cast<unsigned long long>(seed), fixed.angles, fixed.strengths,
                  options.matches, options.match.maxSeconds);
    out << line;
    out << "level  angle  strength  win_rate  turns  throws  enemy_lost  winning_drags\n";
    for (const LevelFixedThrows& l : levels) {
        std::snprintf(line, sizeof line, "%5d  %5.1f  %8.3f  %8.2f  %5.1f  %6.1f  %10.2f  %6d/%d\n",
                      l.level, Degrees(l.best.angle), static_cast<double>(l.best.strength), rate(l),
                      l.turns, l.throws, l.enemyLost, l.winningDrags, l.drags);
        out << line;
    }
}

int RunFixedThrowsCommand(const std::shared_ptr<GameData>& data, const BalanceOptions& options,
                          const FixedThrowOptions& fixed, std::uint64_t seed,
                          const std::string& plotPath, double targetFirst, double targetLast) {
    const auto start = std::chrono::steady_clock::now();
    const auto table = RunFixedThrows(data, options, fixed, seed, std::cerr);
    if (!table) return 1;
    PrintFixedThrows(*table, options, fixed, seed, std::cout);
    // The table is already printed by now, so a failed plot changes the exit code but loses no
    // results.
    if (!plotPath.empty()) {
        std::vector<LevelBalance> best;
        for (const LevelFixedThrows& l : *table) {
            LevelBalance row;
            row.level = l.level;
            row.matches = l.matches;
            row.wins = l.wins;
            best.push_back(row);
        }
        std::string failure;
        // Passes the number of levels in the game data, which can be larger than the number of
        // rows when only some were played.
        if (!WriteBalancePlot(plotPath, best, static_cast<std::int32_t>(data->levelDatas.size()),
                              targetFirst, targetLast, failure, "best drag")) {
            std::cerr << "balance: " << failure << '\n';
            return 1;
        }
    }
    const unsigned cores = Engine::UsableCores();
    // Goes to stderr so that stdout holds nothing but the table, JSON or CSV. A jobs option of 0
    // is shown as the usable core count.
    std::fprintf(stderr, "fixed throws: wall_s=%.3f jobs=%u cores=%u\n",
                 std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
                 options.jobs != 0 ? options.jobs : cores, cores);
    return 0;
}

}  // namespace App
