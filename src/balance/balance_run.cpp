/*
 * Plays many matches in parallel, one forked process per match, and sums them into a row per level
 * that can be printed as CSV, JSON or text. The parent keeps a bounded set of workers; each plays
 * a single job, sends its result as one line through its own pipe and exits. Results are stored by
 * job number, not by order of finish, so the table does not depend on which worker ends first. One
 * failed worker fails the whole run: the others are killed and the caller gets null.
 */
#include "balance/balance_run.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "balance/balance_stats.h"
#include "balance/balance_tune.h"
#include "balance/fixed_throws.h"
#include "data/game_data.h"
#include "engine/log/log.h"
#include "engine/platform/usable_cores.h"
#include "engine/settings/settings_store.h"

namespace App {
namespace {

// What a worker sends back: fixed text, one line.
std::string Encode(const MatchResult& r) {
    // Four ints, an unsigned and a double with 17 significant digits fit well inside 128 bytes.
    // Those 17 digits bring the double back exactly, so passing through text loses nothing.
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, "%d %d %.17g %d %d %u\n", static_cast<int>(r.outcome),
                  r.turns, r.gameSeconds, r.unitsLost, r.enemyUnitsLost, r.shots);
    return buffer;
}

// The inverse of Encode, and the two formats must change together. A line cut short yields fewer
// than six fields and is refused; the outcome is range-checked before the cast to the enum. On
// failure r may already be partly filled.
bool Decode(const std::string& text, MatchResult& r) {
    int outcome = 0;
    if (std::sscanf(text.c_str(), "%d %d %lg %d %d %u", &outcome, &r.turns, &r.gameSeconds,
                    &r.unitsLost, &r.enemyUnitsLost, &r.shots) != 6 ||
        outcome < 0 || outcome > 2)
        return false;
    r.outcome = static_cast<MatchOutcome>(outcome);
    return true;
}

// Runs in the child only and never returns, so the child cannot fall back into the parent's
// scheduling loop. Whatever it changes in data or settings stays in its own copy of the memory.
[[noreturn]] void RunWorker(int fd, const std::shared_ptr<GameData>& data,
                            const BalanceOptions& options, std::uint64_t seed,
                            const BalanceJob& job) {
    Engine::Log::SetConsoleEnabled(false);  // a thousand matches' chatter helps nobody
    MatchSettings settings = options.match;
    settings.level = job.level;
    // The seed comes from the run's seed, the level and the match index alone, so the number of
    // workers has no influence on it, and a probed scale meets the same seeds as the stored one.
    settings.seed = MatchSeed(seed, job.level, job.index);
    settings.trace = nullptr;
    settings.fixedThrow = job.fixedThrow;
    // A probe of the tune: this process's copy of the record plays with the probed scale.
    if (const auto scale = options.enemyScales.find(job.level); scale != options.enemyScales.end())
        if (const std::shared_ptr<LevelData> record = data->GetCurrentLevelData(job.level))
            record->SetEnemyStatScale(options.match.difficulty, scale->second);
    const std::string line = Encode(PlayMatch(data, settings));
    // A short write becomes exit code 1, which the parent treats as a failed match.
    const bool ok = write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
    close(fd);
    // _exit skips destructors, exit handlers and stream flushing, which belong to the parent whose
    // state this process copied.
    _exit(ok ? 0 : 1);
}

// A worker in flight, kept under its process id: the index of its job, which is also its slot in
// the results, and the parent's read end of its pipe.
struct Running {
    std::size_t job;
    int fd;
};

// Reads until end of file, which comes only when no process holds the write end any more. An
// interrupted read is tried again; any other error ends the text early and leaves the verdict to
// Decode.
std::string ReadAll(int fd) {
    std::string text;
    char buffer[256];
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) != 0;) {
        if (n < 0) {
            if (errno == EINTR) continue;
            break;
        }
        text.append(buffer, static_cast<std::size_t>(n));
    }
    return text;
}

}  // namespace

// Both filters must let a level through; 0 and an empty list mean no filter. With 5 levels and the
// list {3, 1, 3, 9} the result is {1, 3}: ascending, without duplicates or numbers that do not
// exist.
std::vector<std::int32_t> BalanceLevels(const GameData& data, const BalanceOptions& options) {
    const auto levelCount = static_cast<std::int32_t>(data.levelDatas.size());
    std::vector<std::int32_t> levels;
    for (std::int32_t level = 1; level <= levelCount; ++level) {
        if (options.level != 0 && level != options.level) continue;
        if (!options.levels.empty() &&
            std::find(options.levels.begin(), options.levels.end(), level) == options.levels.end())
            continue;
        levels.push_back(level);
    }
    return levels;
}

// Alternates between filling the free worker slots and waiting for one worker to end. The results
// line up with jobs index by index. Null means a failure that was already reported on err.
std::unique_ptr<std::vector<MatchResult>> RunBalanceJobs(const std::shared_ptr<GameData>& data,
                                                         const BalanceOptions& options,
                                                         const std::vector<BalanceJob>& jobs,
                                                         std::uint64_t seed, std::ostream& err) {
    const unsigned cores = Engine::UsableCores();
    const std::size_t workers = options.jobs != 0 ? options.jobs : cores;
    // The progress line rewrites itself with a carriage return, so it is shown only when standard
    // error is a terminal.
    const bool progress = isatty(STDERR_FILENO) != 0;
    std::vector<MatchResult> results(jobs.size());
    std::map<pid_t, Running> running;
    std::size_t next = 0, done = 0;
    bool failed = false;
    while (!failed && (next < jobs.size() || !running.empty())) {
        while (!failed && next < jobs.size() && running.size() < workers) {
            int fds[2];
            if (pipe(fds) != 0) {
                err << "balance: cannot start a worker: " << std::strerror(errno) << '\n';
                failed = true;
                break;
            }
            // Text still buffered at the fork would exist in both processes and could be printed
            // twice, so the buffers are emptied first.
            std::cout.flush();
            std::cerr.flush();
            std::fflush(nullptr);
            const pid_t pid = fork();
            if (pid == 0) {
                close(fds[0]);
                // The child inherits the read ends of the other workers' pipes and has no use for
                // them.
                for (const auto& [other, r] : running) close(r.fd);
                RunWorker(fds[1], data, options, seed, jobs[next]);
            }
            // The parent must drop its write end, or ReadAll would never see end of file. Doing so
            // before the next fork also keeps later workers from inheriting it.
            close(fds[1]);
            if (pid < 0) {
                close(fds[0]);
                err << "balance: cannot start a worker: " << std::strerror(errno) << '\n';
                failed = true;
                break;
            }
            // The child read jobs[next] in its own copy, so next moves on only here, once the fork
            // has succeeded.
            running[pid] = {next++, fds[0]};
        }
        // Nothing is running when the very first start fails; waiting would then only give an
        // error.
        if (running.empty()) break;
        int status = 0;
        // Waiting before reading cannot block a worker: its single short line fits in the pipe's
        // buffer, so it can write and exit with nobody reading yet.
        const pid_t pid = waitpid(-1, &status, 0);
        if (pid < 0) {
            if (errno == EINTR) continue;
            err << "balance: lost the workers: " << std::strerror(errno) << '\n';
            failed = true;
            break;
        }
        const auto it = running.find(pid);
        // A child process that is not one of these workers is passed over.
        if (it == running.end()) continue;
        const Running r = it->second;
        running.erase(it);
        const std::string text = ReadAll(r.fd);
        close(r.fd);
        const BalanceJob& job = jobs[r.job];
        // A match counts only if the worker exited normally with code 0 and its line decodes.
        // Decode comes last, so the slot is filled only after a good exit.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !Decode(text, results[r.job])) {
            err << "balance: the worker of level " << job.level << " match " << job.index + 1
                << " failed"
                << (WIFSIGNALED(status) ? " (signal " + std::to_string(WTERMSIG(status)) + ")"
                                        : std::string())
                << '\n';
            // Ends both loops through their conditions; the remaining workers are dealt with
            // below.
            failed = true;
        }
        ++done;
        if (progress)
            err << "\rbalance: " << done << "/" << jobs.size() << " matches" << std::flush;
    }
    // Returns to the start of the line and erases it, so that later output does not mix with the
    // progress text.
    if (progress) err << "\r\033[K" << std::flush;
    if (failed) {
        // Each killed worker is also waited for, so none stays behind as a zombie, and its pipe is
        // closed.
        for (const auto& [pid, r] : running) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            close(r.fd);
        }
        return nullptr;
    }
    return std::make_unique<std::vector<MatchResult>>(std::move(results));
}

std::unique_ptr<std::vector<LevelBalance>> RunBalanceMatches(const std::shared_ptr<GameData>& data,
                                                             const BalanceOptions& options,
                                                             std::uint64_t seed,
                                                             std::ostream& err) {
    // All matches of a level are queued next to each other, which the grouping below relies on.
    std::vector<BalanceJob> jobs;
    for (const std::int32_t level : BalanceLevels(*data, options))
        for (std::int32_t i = 0; i < options.matches; ++i) jobs.push_back({level, i, {}});
    const auto played = RunBalanceJobs(data, options, jobs, seed, err);
    if (!played) return nullptr;
    const std::vector<MatchResult>& results = *played;

    auto table = std::make_unique<std::vector<LevelBalance>>();
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        // A new row opens when the level changes. With levels 1 and 2 and two matches each, jobs 0
        // and 1 go to the first row and job 2 opens the second.
        if (table->empty() || table->back().level != jobs[i].level)
            table->push_back({.level = jobs[i].level, .skill = options.match.skill});
        LevelBalance& row = table->back();
        const MatchResult& r = results[i];
        ++row.matches;
        row.wins += r.outcome == MatchOutcome::Win;
        row.losses += r.outcome == MatchOutcome::Loss;
        row.unfinished += r.outcome == MatchOutcome::Unfinished;
        row.turns += r.turns;
        row.gameSeconds += r.gameSeconds;
        row.unitsLost += r.unitsLost;
        if (r.outcome == MatchOutcome::Win) row.unitsLostWon += r.unitsLost;
    }
    // Until here these fields hold sums. A row exists only once a match was added to it, so
    // matches is at least 1. Example: a win with 1 unit lost and a loss with 3 give unitsLost = 2
    // and unitsLostWon = 1, as the latter averages wins only.
    for (LevelBalance& row : *table) {
        row.turns /= row.matches;
        row.gameSeconds /= row.matches;
        row.unitsLost /= row.matches;
        row.unitsLostWon = row.wins > 0 ? row.unitsLostWon / row.wins : 0.0;
    }
    return table;
}

// CSV takes precedence over JSON, and the text table is the default. A list of skills in the
// options adds a skill column to the CSV and changes the heads of the other two forms.
void PrintBalance(const std::vector<LevelBalance>& table, const BalanceOptions& options,
                  std::uint64_t seed, std::ostream& out) {
    const auto rate = [](const LevelBalance& row) {
        return row.matches > 0 ? static_cast<double>(row.wins) / row.matches : 0.0;
    };
    const bool skills = !options.skills.empty();
    if (options.csv) {
        out << "level," << (skills ? "skill," : "")
            << "matches,wins,losses,unfinished,win_rate,win_rate_error,turns,game_s,units_lost,"
               "units_lost_won\n";
        char line[200];
        for (const LevelBalance& row : table) {
            std::snprintf(line, sizeof line, "%d,", row.level);
            out << line;
            if (skills) {
                std::snprintf(line, sizeof line, "%g,", static_cast<double>(row.skill));
                out << line;
            }
            std::snprintf(line, sizeof line, "%d,%d,%d,%d,%.4f,%.4f,%.2f,%.2f,%.3f,%.3f\n",
                          row.matches, row.wins, row.losses, row.unfinished, rate(row),
                          WinRateError(rate(row), row.matches), row.turns, row.gameSeconds,
                          row.unitsLost, row.unitsLostWon);
            out << line;
        }
        return;
    }
    if (options.json) {
        // The ordered kind keeps the keys in the order they are set here, where the plain json
        // type would sort them by name.
        nlohmann::ordered_json doc;
        doc["seed"] = seed;
        doc["matches"] = options.matches;
        if (skills) {
            doc["skills"] = options.skills;
        } else {
            doc["skill"] = options.match.skill;
        }
        doc["maxSeconds"] = options.match.maxSeconds;
        doc["levels"] = nlohmann::ordered_json::array();
        for (const LevelBalance& row : table)
            doc["levels"].push_back({{"level", row.level},
                                     {"skill", row.skill},
                                     {"matches", row.matches},
                                     {"wins", row.wins},
                                     {"losses", row.losses},
                                     {"unfinished", row.unfinished},
                                     {"winRate", rate(row)},
                                     {"winRateError", WinRateError(rate(row), row.matches)},
                                     {"turns", row.turns},
                                     {"gameSeconds", row.gameSeconds},
                                     {"unitsLost", row.unitsLost},
                                     {"unitsLostPerWin", row.unitsLostWon}});
        out << doc.dump(2) << '\n';
        return;
    }
    char line[160];
    if (skills) {
        std::snprintf(line, sizeof line, "balance: seed=%llu matches=%d per level and skill\n",
                      static_cast<unsigned long long>(seed), options.matches);
    } else {
        std::snprintf(line, sizeof line, "balance: seed=%llu matches=%d per level skill=%.2f\n",
                      static_cast<unsigned long long>(seed), options.matches,
                      static_cast<double>(options.match.skill));
    }
    out << line;
    out << (skills ? "level  skill  " : "level  ")
        << "win_rate  error  wins  losses  unfinished  turns  game_s  lost  lost_won\n";
    for (const LevelBalance& row : table) {
        // The label must fill the columns the heading reserved for level and skill, so it gets the
        // same flag.
        out << RowLabel(row, skills);
        std::snprintf(line, sizeof line,
                      "%8.2f  %5.2f  %4d  %6d  %10d  %5.1f  %6.1f  %4.2f  %8.2f\n", rate(row),
                      WinRateError(rate(row), row.matches), row.wins, row.losses, row.unfinished,
                      row.turns, row.gameSeconds, row.unitsLost, row.unitsLostWon);
        out << line;
    }
}

}  // namespace App
