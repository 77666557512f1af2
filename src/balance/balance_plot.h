#pragma once
// `balance --plot F.png`: the win rate of each level drawn as a point with its error bar (one
// standard error either way), one line per skill of the bot, over the target line the tune
// aims at (`--target`, from the first level's rate to the last's). Painted on the CPU with the
// engine's own shapes and PNG writer: no display, no plotting library.

#include <cstdint>
#include <string>
#include <vector>

#include "balance/balance_run.h"

namespace App {

// False, with `failure` on one line, when the file cannot be written. `label` names a single
// series in the legend (several are named by their skill).
bool WriteBalancePlot(const std::string& path, const std::vector<LevelBalance>& table,
                      std::int32_t levelCount, double targetFirst, double targetLast,
                      std::string& failure, const std::string& label = "measured");

}  // namespace App
