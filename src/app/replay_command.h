#pragma once
// `roperumble replay FILE`: plays a replay file (replay_file.h) again in the window, match by
// match — Space pauses, 1 / 2 / 4 set the speed, R starts the match again, N goes on to the
// next match, Esc or closing the window stops. `--headless` plays it with no window and prints
// `digest: X`, the digest `sim --digest` prints for the same matches. A file made on other
// designer data or in another format version, or a damaged one, is one line and exit 2; a
// match that plays to another digest than the one recorded is one line and exit 1.
// A replay never touches the player's progress: the game's settings live in a scratch folder
// while it runs.

#include <cstdint>
#include <iosfwd>
#include <memory>

#include "app/command.h"
#include "replay/replay_file.h"

class GameData;

namespace App {

void AddReplayCommand(CLI::App& cli, CommonOptions& common, CommandAction& action);

// Plays one recorded match headless and returns the digest of its final state.
std::uint64_t ReplayMatchHeadless(const std::shared_ptr<GameData>& data, const ReplayMatch& match);

// Replays every match of a file already checked against this data headless and prints
// `digest: X` to `out`; returns the exit code (1 when a match went another way).
int RunHeadlessReplay(const std::shared_ptr<GameData>& data, const Replay& replay,
                      std::ostream& out, std::ostream& err);

}  // namespace App
