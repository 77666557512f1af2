#pragma once
// `roperumble balance`: its flags - the table's, the tune's (balance_tune.h), the report's
// (balance_stats.h) and the fixed throws' (fixed_throws.h) - and which of the runs they ask for.

#include "app/command.h"

namespace App {

void AddBalanceCommand(CLI::App& cli, CommonOptions& common, CommandAction& action);

}  // namespace App
