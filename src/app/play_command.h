#pragma once
// `roperumble play` (also what `roperumble` alone runs): the game in a window.
//   --fullscreen, --size WxH (window points, default 540x960), --level N (start at that level
//   number, skipping the title screen), --mute, --trace FILE (the event trace), --record FILE (a
//   replay file; the last match is kept as last.replay in the data dir too), the hand switches
//   (hand_options.h), plus
//   --assets, --data-dir (default: the XDG data dir) and
//   --seed. With no display: one line saying so, exit 1.

#include "app/command.h"

namespace App {

// Adds `play` and its options, on the command itself and on the program (for the default).
// `defaultAction` is what runs when no command is named.
// Checks a --size value: "WxH", each side 64 to 16384.
CLI::Validator WindowSizeText();

void AddPlayCommand(CLI::App& cli, CommonOptions& common, CommandAction& action,
                    CommandAction& defaultAction);

}  // namespace App
