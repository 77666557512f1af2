#pragma once
// `roperumble sim`: headless matches, one line each and a summary line; --digest hashes the
// final state of every match, --trace writes the event trace (trace_writer.h), --record keeps
// every match in one replay file (`roperumble replay FILE --headless` prints the same digest).

#include <iosfwd>
#include <memory>
#include <string>

#include "app/command.h"
#include "runner/match_runner.h"

namespace App {

struct SimOptions {
    MatchSettings match;
    std::int32_t matches = 1;
    std::string tracePath;
    bool digest = false;
    // One replay file holding every match (replay_file.h), when given, and the hash of the
    // designer data it names.
    std::string recordPath;
    std::uint64_t dataHash = 0;
};

void AddSimCommand(CLI::App& cli, CommonOptions& common, CommandAction& action);

// Runs the matches of `options` on checked designer data; match i plays with
// MatchSeed(seed, level, i). Returns the exit code.
int RunSim(const std::shared_ptr<GameData>& data, const SimOptions& options, std::uint64_t seed,
           std::ostream* trace, std::ostream& out, std::ostream& err);

}  // namespace App
