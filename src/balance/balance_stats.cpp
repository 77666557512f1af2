/*
 * Turns win counts into figures that can be compared between runs. WinRateError is the base: the
 * few-matches warning, the error column and the comparison all use it, and so does the reader when
 * a file carries no error of its own. A baseline passes through ReadBalanceRun into plain rows,
 * which PrintBaselineComparison pairs with the fresh table by level and, if needed, by skill.
 * ReportBalance comes last, once the table has been played, and its plot alone decides the exit
 * code.
 */
#include "balance/balance_stats.h"

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <ostream>

#include "balance/balance_plot.h"
#include "engine/io/input_file.h"

namespace App {

double WinRateError(double rate, std::int32_t matches) {
    if (matches <= 0) return 0.0;
    // The rate times n gives the wins back, so callers need not pass them: 15 of 20 gives p =
    // 16/22 = 0.727 and an error of 0.100.
    const double n = matches;
    const double p = (rate * n + 1.0) / (n + 2.0);
    return std::sqrt(p * (1.0 - p) / n);
}

double WinRate(const LevelBalance& row) {
    return row.matches > 0 ? static_cast<double>(row.wins) / row.matches : 0.0;
}

std::string RowLabel(const LevelBalance& row, bool skills) {
    char text[48];
    if (skills) {
        // The widths match the "level  skill  " header of the comparison; change both together.
        std::snprintf(text, sizeof text, "%5d  %5.2f  ", row.level, static_cast<double>(row.skill));
    } else {
        std::snprintf(text, sizeof text, "%5d  ", row.level);
    }
    return text;
}

void WarnIfFewMatches(std::int32_t matches, std::ostream& err) {
    if (matches >= kTrustedMatches) return;
    char line[240];
    // A rate of 0.5 has the largest error, and the added win and loss leave it at 0.5, so this is
    // the worst case: 20 matches give 0.11.
    std::snprintf(line, sizeof line,
                  "balance: warning: %d %s per level: a win rate is then known to about +-%.2f "
                  "(one standard error); %d matches give +-0.09 at worst, 100 give +-0.05\n",
                  matches, matches == 1 ? "match" : "matches", WinRateError(0.5, matches),
                  kTrustedMatches);
    err << line;
}

std::optional<BalanceRun> ReadBalanceRun(const std::string& path, std::string& error) {
    std::string text;
    if (Engine::ReadInputFile(path, text, error) != Engine::InputStatus::Read) {
        if (error.empty()) error = "no such file";
        return std::nullopt;
    }
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(text);
    } catch (const std::exception&) {
        error = "not a balance --json file (not JSON)";
        return std::nullopt;
    }
    if (!doc.is_object() || !doc.contains("levels") || !doc["levels"].is_array()) {
        error = "not a balance --json file (no \"levels\" list)";
        return std::nullopt;
    }
    BalanceRun run;
    for (const auto& level : doc["levels"]) {
        // The conversions below run outside the try, so the types are checked first. A missing key
        // yields null, which is no number and is refused like a wrong type.
        if (!level.is_object() || !level.value("level", nlohmann::json()).is_number_integer() ||
            !level.value("winRate", nlohmann::json()).is_number()) {
            error = "not a balance --json file (a level without \"level\" and \"winRate\")";
            return std::nullopt;
        }
        BalanceRun::Row row;
        row.level = level["level"].get<std::int32_t>();
        row.rate = level["winRate"].get<double>();
        // Optional fields: an absent or non-numeric value reads as 0 and does not reject the file.
        const auto number = [&](const char* key) {
            const auto it = level.find(key);
            return it != level.end() && it->is_number() ? it->get<double>() : 0.0;
        };
        row.skill = static_cast<float>(number("skill"));
        // Must be set before the error, whose fallback is computed from this count.
        row.matches = static_cast<std::int32_t>(number("matches"));
        // Files from before the error was written: it follows from the rate and the count.
        row.error = level.contains("winRateError") ? number("winRateError")
                                                   : WinRateError(row.rate, row.matches);
        run.rows.push_back(row);
    }
    return run;
}

void PrintBaselineComparison(const std::vector<LevelBalance>& now, const BalanceRun& before,
                             const std::string& beforeName, std::ostream& out) {
    // With a single skill in the table, rows are paired by level alone, whatever skill the
    // baseline has. An empty table never reaches front().
    const bool skills = std::any_of(now.begin(), now.end(), [&](const LevelBalance& r) {
        return r.skill != now.front().skill;
    });
    out << "against " << beforeName << ":\n"
        << (skills ? "level  skill  " : "level  ") << "win_rate  error  before  error  change"
        << "      z       p\n";
    char line[200];
    for (const LevelBalance& row : now) {
        // Points into before.rows; if several rows fit, the last one wins.
        const BalanceRun::Row* old = nullptr;
        for (const BalanceRun::Row& r : before.rows)
            if (r.level == row.level && (!skills || r.skill == row.skill)) old = &r;
        const double rate = WinRate(row);
        const double error = WinRateError(rate, row.matches);
        out << RowLabel(row, skills);
        if (!old) {
            std::snprintf(line, sizeof line, "%8.3f  %5.3f  (not in the earlier run)\n", rate,
                          error);
            out << line;
            continue;
        }
        const double change = rate - old->rate;
        // Errors of two independent rates add in squares. From 0.5 to 0.8 over 20 matches each:
        // errors 0.112 and 0.094, spread 0.146, z 2.06, p 0.04, so significant.
        const double spread = std::sqrt(error * error + old->error * old->error);
        // Without any spread z stays 0, which makes p 1 and the change noise.
        const double z = spread > 0 ? change / spread : 0.0;
        const double p = std::erfc(std::fabs(z) / std::sqrt(2.0));
        std::snprintf(line, sizeof line, "%8.3f  %5.3f  %6.3f  %5.3f  %+6.3f  %5.2f  %6.4f  %s\n",
                      rate, error, old->rate, old->error, change, z, p,
                      p < 0.05 ? "significant" : "within the noise");
        out << line;
    }
}

int ReportBalance(const std::vector<LevelBalance>& table, const BalanceOptions& options,
                  const BalanceReportOptions& report, std::size_t levelCount, double targetFirst,
                  double targetLast, std::ostream& out, std::ostream& err) {
    if (!report.baselineFile.empty())
        PrintBaselineComparison(table, report.baseline, report.baselineFile,
                                options.json || options.csv ? err : out);
    // The comparison is already out by now, so a failing plot does not lose it.
    if (report.plot.empty()) return 0;
    std::string failure;
    if (!WriteBalancePlot(report.plot, table, static_cast<std::int32_t>(levelCount), targetFirst,
                          targetLast, failure)) {
        err << "balance: " << failure << '\n';
        return 1;
    }
    return 0;
}

}  // namespace App
