#pragma once
// The balance run behind `roperumble balance`: autoplay matches on every level (or one),
// spread over worker processes, and a table per level: the player's win rate, turns and game
// seconds. Each match runs in a process of its own forked from the same state, with its own
// seed MatchSeed(seed, level, index), so the table is the same for any number of workers.

#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "runner/match_runner.h"

namespace App {

struct BalanceOptions {
    MatchSettings match;        // autoplay on; level unused
    std::int32_t matches = 20;  // per level
    std::int32_t level = 0;     // 0: every level
    unsigned jobs = 0;          // 0: every core
    bool json = false;
    bool csv = false;
    // A row per skill and level instead of the one skill of `match` (balance_tune.h).
    std::vector<float> skills;
    // Levels played instead of `level` when not empty, and each level's enemy stat scale in
    // place of the one its record gives (the tune's probes).
    std::vector<std::int32_t> levels;
    std::map<std::int32_t, float> enemyScales;
};

struct LevelBalance {
    std::int32_t level = 0;
    float skill = 0.0f;
    std::int32_t matches = 0, wins = 0, losses = 0, unfinished = 0;
    double turns = 0.0;         // mean per match
    double gameSeconds = 0.0;   // mean per match
    double unitsLost = 0.0;     // the player's, mean per match
    double unitsLostWon = 0.0;  // the player's, mean per won match (0 without a win)
};

// One match of a balance run: match `index` of `level` (its seed MatchSeed(seed, level,
// index)), the bot aiming or, when given, repeating one drag.
struct BalanceJob {
    std::int32_t level = 0;
    std::int32_t index = 0;
    std::optional<FixedThrow> fixedThrow{};
};

// Plays the matches; null when a worker failed (a line on `err` says which).
std::unique_ptr<std::vector<LevelBalance>> RunBalanceMatches(const std::shared_ptr<GameData>& data,
                                                             const BalanceOptions& options,
                                                             std::uint64_t seed, std::ostream& err);

// The levels a run plays: every record's, or `options.level` alone, or `options.levels`.
std::vector<std::int32_t> BalanceLevels(const GameData& data, const BalanceOptions& options);

// Plays the jobs over worker processes (every core unless `options.jobs`) with the settings of
// `options.match`; the results in the jobs' order, or null when a worker failed.
std::unique_ptr<std::vector<MatchResult>> RunBalanceJobs(const std::shared_ptr<GameData>& data,
                                                         const BalanceOptions& options,
                                                         const std::vector<BalanceJob>& jobs,
                                                         std::uint64_t seed, std::ostream& err);

void PrintBalance(const std::vector<LevelBalance>& table, const BalanceOptions& options,
                  std::uint64_t seed, std::ostream& out);

}  // namespace App
