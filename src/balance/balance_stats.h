#pragma once
// What makes a balance table something to act on: the standard error of each win rate, a
// warning when too few matches were played to read one, and the comparison with an earlier
// run (`balance --baseline FILE`, a `balance --json` file) with the significance of each
// change. `--plot F.png` draws the table (balance_plot.h).

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "balance/balance_run.h"

namespace App {

// The standard error of a win rate measured over `matches` matches. The rate in the binomial
// error is taken as (wins + 1) / (matches + 2), so that 1 win of 1 match or 20 of 20 do not
// claim an exact rate: their error is the honest 0.47 and 0.05, not 0.
double WinRateError(double rate, std::int32_t matches);

// A row's win rate, and how a table row starts: its level, and its skill when the table has a
// row per skill ("    3  0.50  ").
double WinRate(const LevelBalance& row);
std::string RowLabel(const LevelBalance& row, bool skills);

// Below this many matches per level a rate's error can exceed 0.09: the table is noise.
inline constexpr std::int32_t kTrustedMatches = 30;
// One warning line on `err` when `matches` is below kTrustedMatches.
void WarnIfFewMatches(std::int32_t matches, std::ostream& err);

// A run read back from `balance --json`.
struct BalanceRun {
    struct Row {
        std::int32_t level = 0;
        float skill = 0.0f;
        std::int32_t matches = 0;
        double rate = 0.0, error = 0.0;
    };
    std::vector<Row> rows;
};
std::optional<BalanceRun> ReadBalanceRun(const std::string& path, std::string& error);

struct BalanceReportOptions {
    std::string baselineFile;
    BalanceRun baseline;
    std::string plot;
};

// Per level (and skill) of `now` found in `before`: both rates, the change, its z score and
// two-sided p value, and whether the change stands out of the noise (p below 0.05).
void PrintBaselineComparison(const std::vector<LevelBalance>& now, const BalanceRun& before,
                             const std::string& beforeName, std::ostream& out);

// After the table: the comparison (on `out` beside a plain table, on `err` when `out` carries
// JSON or CSV) and the plot. The exit code: 0, or 1 when the plot could not be written.
int ReportBalance(const std::vector<LevelBalance>& table, const BalanceOptions& options,
                  const BalanceReportOptions& report, std::size_t levelCount, double targetFirst,
                  double targetLast, std::ostream& out, std::ostream& err);

}  // namespace App
