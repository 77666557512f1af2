#pragma once
// What `balance` answers for the designers beside its table: a row per skill of the autoplay
// bot (`--skills 0,0.5,1`), and the tune (`--tune --target 0.9:0.1`), which searches, level by
// level, for the enemy stat scale (a level record's `enemyStatScale`) that brings the bot's win
// rate onto the straight line from the first target at level 1 to the last at the last level.
// The search is a bisection of the scale, the probes of all levels played together over the
// worker processes, each probe the same seeded matches `balance` plays, so a plain `balance`
// on the tuned data measures the same rates again. `--write` puts the scales into the level
// files (the files as they were kept beside them) and checks the folder again.

#include <iosfwd>
#include <memory>
#include <vector>

#include "balance/balance_run.h"

namespace App {

struct TuneOptions {
    bool tune = false;
    float first = 0.9f, last = 0.1f;  // target win rates at the first and the last level
    bool write = false;
    float low = 0.25f, high = 4.0f;  // the scales searched
    double tolerance = 0.02;         // a probe this close to its target ends the search
    int maxRounds = 10;
};

struct TunedLevel {
    std::int32_t level = 0;
    double target = 0.0;
    float scale = 1.0f;
    double winRate = 0.0;
    double spread = 0.0;  // the standard error of the win rate over the matches
    std::int32_t matches = 0;
    int probes = 0;
};

// The table with a row per skill and level; null when a worker failed.
std::unique_ptr<std::vector<LevelBalance>> RunBalanceSkills(const std::shared_ptr<GameData>& data,
                                                            const BalanceOptions& options,
                                                            std::uint64_t seed, std::ostream& err);

// The tune's search; null when a worker failed.
std::unique_ptr<std::vector<TunedLevel>> RunBalanceTune(const std::shared_ptr<GameData>& data,
                                                        const BalanceOptions& options,
                                                        const TuneOptions& tune, std::uint64_t seed,
                                                        std::ostream& err);

void PrintTune(const std::vector<TunedLevel>& levels, const BalanceOptions& options,
               std::uint64_t seed, std::ostream& out);

// Tunes, prints, and with --write rewrites the level files of `assetsDir` (checked first: the
// files can be written; the command has refused the installed data unless --assets names it);
// the exit code.
int RunTuneCommand(const std::string& assetsDir, const std::shared_ptr<GameData>& data,
                   const BalanceOptions& options, const TuneOptions& tune, std::uint64_t seed);

}  // namespace App
