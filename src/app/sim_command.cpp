/*
 * Adds the sim subcommand and plays its matches one after another without a window. The action
 * checks the output paths, opens the trace and loads the designer data before the first match, so
 * a bad path or bad data costs no playing time. RunSim then gives each match its own seed, prints
 * its line, gathers digests and, with --record, its input, and ends with the summary and the
 * replay file. The action commits the trace last, once RunSim has finished writing to it.
 */
#include "app/sim_command.h"

#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <iostream>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "app/data_command.h"
#include "balance/fixed_throws.h"
#include "engine/io/output_file.h"
#include "engine/physics/physics_world.h"
#include "engine/settings/settings_store.h"
#include "replay/replay_file.h"

namespace App {
namespace {

// The values go through C varargs unchecked, so each must match its specifier in fmt, and a
// std::string cannot be passed. A result longer than 255 characters is cut.
std::string Format(const char* fmt, auto... values) {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, fmt, values...);
    return buffer;
}

// --fixed-throw DEGREES:STRENGTH for sim: every match repeats that drag (a row of the table
// played again alone, with its trace).
void AddFixedThrowOption(CLI::App& sim, std::optional<FixedThrow>& drag) {
    // The parser calls this lambda while reading the command line, and it writes through the
    // reference, so drag must outlive parsing; AddSimCommand passes a member of its shared
    // options.
    sim.add_option_function<std::string>(
           "--fixed-throw",
           [&drag](const std::string& text) {
               // Splits at the first colon: "45:0.8" gives 45 degrees and strength 0.8, stored as
               // about 0.785 radians and 0.8. Without a colon both halves stay empty and the text
               // is refused.
               const auto colon = text.find(':');
               const std::string_view all(text);
               const auto angle = colon == std::string::npos
                                      ? std::nullopt
                                      : ReadRealNumber(all.substr(0, colon), -180.0, 180.0);
               const auto strength = colon == std::string::npos
                                         ? std::nullopt
                                         : ReadRealNumber(all.substr(colon + 1), 0.0, 1.0);
               if (!angle || !strength)
                   throw CLI::ValidationError(
                       "--fixed-throw",
                       "expected DEGREES:STRENGTH (-180 to 180, 0 to 1), got '" + text + "'");
               drag = FixedThrow{static_cast<float>(*angle * std::numbers::pi / 180.0),
                                 static_cast<float>(*strength)};
           },
           "With --autoplay: repeat this drag every turn (degrees above the horizontal toward "
           "the enemy : a fraction of the longest drag), as a row of balance --fixed-throws")
        ->type_name("DEG:STRENGTH");
}

}  // namespace

int RunSim(const std::shared_ptr<GameData>& data, const SimOptions& options, std::uint64_t seed,
           std::ostream* trace, std::ostream& out, std::ostream& err) {
    if (!options.match.autoplay)
        err << "sim: nobody plays the player's side without --autoplay: each match stops after "
               "--max-seconds ("
            << options.match.maxSeconds << " s)\n";
    const auto start = std::chrono::steady_clock::now();
    // StepWallSeconds is a running total, so its value before the first match is kept and
    // subtracted at the end; otherwise earlier physics steps would count too.
    const double physicsStart = Engine::PhysicsWorld::StepWallSeconds();
    std::int32_t wins = 0, losses = 0, unfinished = 0;
    double gameSeconds = 0.0;
    std::vector<std::uint64_t> digests;
    Replay replay{kReplayFormatVersion, ProgramVersion(), options.dataHash, {}};
    for (std::int32_t i = 0; i < options.matches; ++i) {
        // A fresh copy for each match, so the seed, trace and record pointers set below never
        // reach the caller's options or carry over into the next match.
        MatchSettings settings = options.match;
        settings.seed = MatchSeed(seed, settings.level, i);
        settings.trace = trace;
        ReplayMatch* kept = nullptr;
        if (!options.recordPath.empty()) {
            // Points into the vector, and the next emplace_back may move its elements, so kept
            // must not be used beyond this pass of the loop.
            kept = &replay.matches.emplace_back();
            kept->level = settings.level;
            kept->seed = settings.seed;
            kept->difficulty = settings.difficulty;
            // PlayMatch gets the address of the entry's own input to record into, so the entry has
            // to exist before the match starts.
            settings.record = &kept->input;
        }
        const MatchResult r = PlayMatch(data, settings);
        // The digest is known only once the match is over; the other fields were set before it.
        if (kept) kept->digest = r.digest;
        // Each comparison adds 1 or 0, so a match raises the one counter that fits its outcome.
        wins += r.outcome == MatchOutcome::Win;
        losses += r.outcome == MatchOutcome::Loss;
        unfinished += r.outcome == MatchOutcome::Unfinished;
        gameSeconds += r.gameSeconds;
        digests.push_back(r.digest);
        out << Format("match %d: level=%d result=%s turns=%d shots=%u game_s=%.2f wall_s=%.3f",
                      i + 1, r.level, OutcomeName(r.outcome), r.turns, r.shots, r.gameSeconds,
                      r.wallSeconds)
            << '\n';
    }
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // For example, 120 s of game time in 2 s of wall time with 1.5 s of physics prints speed 60.0,
    // ceiling 80.0 and share 75%. The divisions below print 0 when their divisor is not above
    // zero.
    const double physics = Engine::PhysicsWorld::StepWallSeconds() - physicsStart;
    // ceiling: the speed were nothing but the physics step paid; share: how much of it the sim
    // reaches (physics_s / wall_s).
    out << Format(
               "summary: matches=%d wins=%d losses=%d unfinished=%d game_s=%.2f wall_s=%.3f "
               "physics_s=%.3f speed=%.1f ceiling=%.1f share=%.0f%%",
               options.matches, wins, losses, unfinished, gameSeconds, wall, physics,
               wall > 0.0 ? gameSeconds / wall : 0.0, physics > 0.0 ? gameSeconds / physics : 0.0,
               wall > 0.0 ? 100.0 * physics / wall : 0.0)
        << '\n';
    if (options.digest) out << "digest: " << HexDigest(DigestOfMatches(digests)) << '\n';
    // Written once, after the last match, so a run broken off earlier leaves no recording from
    // here. When saving fails, the match lines and summary are already out and only the exit code
    // changes.
    if (std::string error;
        !options.recordPath.empty() && !SaveReplay(options.recordPath, replay, error)) {
        err << "sim: " << error << " (--record)\n";
        return 1;
    }
    if (trace && !*trace) return 1;  // the caller says why, from the file's own failure
    return 0;
}

void AddSimCommand(CLI::App& cli, CommonOptions& common, CommandAction& action) {
    // The option bindings and the stored action share this object; the action's copy of the
    // pointer keeps it alive after this function returns.
    auto options = std::make_shared<SimOptions>();
    CLI::App* sim = cli.add_subcommand("sim", "Headless matches: one line each and a summary");
    AddMatchOptions(*sim, options->match, true);
    sim->add_option("--matches", options->matches, "Matches to play")
        ->transform(WholeNumber(1, 1000000))
        ->capture_default_str();
    sim->add_option("--level", options->match.level, "The level every match plays")
        ->transform(WholeNumber(1, std::numeric_limits<std::int32_t>::max()))
        ->capture_default_str();
    sim->add_option("--trace", options->tracePath, "Write the event trace (JSON Lines) here");
    sim->add_flag("--digest", options->digest, "Print a hash of every match's final state");
    sim->add_option("--record", options->recordPath,
                    "Keep every match in this replay file (roperumble replay FILE)");
    AddFixedThrowOption(*sim, options->match.fixedThrow);
    AddCommonOptions(*sim, common);
    sim->callback([&action, &common, options] {
        action = [&common, options] {
            Engine::SettingsStore::LeaveFilesAlone();  // the player's settings stay as they are
            ApplyCommonOptions(common);
            if (!options->recordPath.empty()) {
                if (const int code = CheckOutputOption(options->recordPath, "--record", 1))
                    return code;
                // The cast cannot wrap a negative number round to a huge one, because --matches
                // accepts nothing below 1.
                if (static_cast<std::size_t>(options->matches) > kReplayMaxMatches) {
                    std::cerr << "roperumble: --record keeps at most " << kReplayMaxMatches
                              << " matches in a replay file, not " << options->matches << "\n";
                    return 2;
                }
            }
            // Lives outside the block that opens it, since RunSim writes to its stream and the
            // commit comes after. Without --trace it stays closed and RunSim gets a null trace.
            Engine::OutputFile file;
            if (!options->tracePath.empty()) {
                std::string failure;
                if (file.Open(options->tracePath, failure, Engine::OutputFile::Delivery::Live) !=
                    Engine::OutputStatus::Written) {
                    std::cerr << "roperumble: " << failure << " (--trace)\n";
                    return 2;
                }
            }
            const std::shared_ptr<GameData> data =
                LoadGameDataForPlay(AssetsDir(common), std::cerr);
            if (!data) return 2;
            // Worked out only for --record, as the replay file is the one place RunSim puts it. It
            // must be set before RunSim, which copies it into the replay at the start.
            if (!options->recordPath.empty())
                options->dataHash = DesignerDataHash(AssetsDir(common)).value_or(0);
            int code = RunSim(data, *options, common.seed.value_or(1),
                              file.IsOpen() ? &file.Stream() : nullptr, std::cout, std::cerr);
            std::string failure;
            // Runs whatever RunSim returned, so a failed recording does not stop the trace from
            // being committed. A failure here gives the reason for the bare exit code 1 RunSim
            // returns on a broken trace stream.
            if (file.IsOpen() && file.Commit(failure) != Engine::OutputStatus::Written) {
                std::cerr << "sim: " << failure << " (--trace)\n";
                code = 1;
            }
            return code;
        };
    });
}

}  // namespace App
