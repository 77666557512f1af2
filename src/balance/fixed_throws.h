#pragma once
// `roperumble balance --fixed-throws`: the designers' check for a throw that wins alone. For
// every level (or one) it plays, for each drag of a grid of directions and strengths, matches
// in which the player repeats that one drag every turn, aimed at nothing, over the balance
// worker processes, and prints per level the best such drag, its win rate and the turns it
// took. A level that teaches may fall to one; any other level should show a win rate of 0.

#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "balance/balance_run.h"

namespace App {

struct FixedThrowOptions {
    bool on = false;
    int angles = 24;    // directions from below the horizontal to straight up
    int strengths = 8;  // from an eighth of the longest drag to the longest
    // Matches per drag when --matches is not given: the drag is fixed, only the enemy's aim
    // and the shooter picked vary between them.
    static constexpr std::int32_t kDefaultMatches = 4;
};

// The grid's directions, radians above the horizontal toward the enemy.
inline constexpr float kFixedLowestAngle = -0.785398f;  // 45° below
inline constexpr float kFixedHighestAngle = 1.570796f;  // straight up

struct LevelFixedThrows {
    std::int32_t level = 0;
    FixedThrow best;  // the drag with the highest win rate (then the fewest turns; with no win,
                      // the most enemy units taken)
    std::int32_t matches = 0, wins = 0;
    double turns = 0.0;             // mean over its won matches (over all without a win)
    double throws = 0.0;            // the player's throws, the same way
    double enemyLost = 0.0;         // the enemy's units it took, mean per match
    std::int32_t winningDrags = 0;  // drags of the grid that won at least once
    std::int32_t drags = 0;
};

// The drag of grid cell (a, s).
FixedThrow FixedThrowAt(const FixedThrowOptions& fixed, int a, int s);

// Plays the grid on the levels of `options`; null when a worker failed.
std::unique_ptr<std::vector<LevelFixedThrows>> RunFixedThrows(const std::shared_ptr<GameData>& data,
                                                              const BalanceOptions& options,
                                                              const FixedThrowOptions& fixed,
                                                              std::uint64_t seed,
                                                              std::ostream& err);

void PrintFixedThrows(const std::vector<LevelFixedThrows>& levels, const BalanceOptions& options,
                      const FixedThrowOptions& fixed, std::uint64_t seed, std::ostream& out);

// Plays, prints the table on stdout and the wall time on stderr, and with `plotPath` draws
// each level's best drag's win rate over the target line (`targetFirst` to `targetLast`), as
// `balance --plot` draws the bot's; the exit code.
int RunFixedThrowsCommand(const std::shared_ptr<GameData>& data, const BalanceOptions& options,
                          const FixedThrowOptions& fixed, std::uint64_t seed,
                          const std::string& plotPath = {}, double targetFirst = 0.9,
                          double targetLast = 0.1);

}  // namespace App
