#pragma once
// `roperumble balance`: autoplay matches on every level (or one), spread over worker
// processes, and a table per level: the player's win rate, turns and game seconds. Each match
// runs in a process of its own forked from the same state, with its own seed MatchSeed(seed,
// level, index), so the table is the same for any number of workers.

#include <iosfwd>
#include <map>
#include <memory>
#include <vector>

#include "app/command.h"
#include "app/match_runner.h"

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
    double turns = 0.0;        // mean per match
    double gameSeconds = 0.0;  // mean per match
};

void AddBalanceCommand(CLI::App& cli, CommonOptions& common, CommandAction& action);

// Plays the matches; null when a worker failed (a line on `err` says which).
std::unique_ptr<std::vector<LevelBalance>> RunBalanceMatches(const std::shared_ptr<GameData>& data,
                                                             const BalanceOptions& options,
                                                             std::uint64_t seed, std::ostream& err);

void PrintBalance(const std::vector<LevelBalance>& table, const BalanceOptions& options,
                  std::uint64_t seed, std::ostream& out);

}  // namespace App
