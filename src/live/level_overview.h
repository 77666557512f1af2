#pragma once
// `roperumble data levels [DIR] [--balance FILE]`: the levels in the order the player meets
// them, one line each - the layouts and the units of each side by kind and unit level, the
// supports and their strength, the enemy's hit points in total as the match gives them (its
// stat scale applied), `enemyStatScale`, and the win rate of a `balance --json` run with its
// standard error. A designer reads the difficulty curve off it before playing a match.

#include <iosfwd>
#include <string>

namespace App {

// The exit code: 0, or 2 for data that does not validate or an unreadable balance file.
int RunDataLevels(const std::string& assetsDir, const std::string& balanceFile, std::ostream& out,
                  std::ostream& err);

}  // namespace App
