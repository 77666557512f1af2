#pragma once
// Runs the built roperumble program the way a user would, for end-to-end checks of commands.

#include <string>

namespace TestSupport {

struct ProgramResult {
    int exitCode = -1;
    std::string out;  // stdout
    std::string err;  // stderr
};

// `args` is appended to the program's path as shell words (quote them yourself).
ProgramResult RunRoperumble(const std::string& args);
// The same with no display to talk to (no X, no Wayland): `play` then gets as far as the
// window, says there is none and exits 1, so its start-up checks run without a game opening.
ProgramResult RunRoperumbleWithoutDisplay(const std::string& args);
// The same after `shellCommands` in the shell that starts it ("ulimit -f 2; " limits the size
// of every file it writes).
ProgramResult RunRoperumbleAfter(const std::string& shellCommands, const std::string& args);
// The line `play` ends with when there is no display.
inline constexpr const char* kNoDisplayLine = "roperumble: no display to open a window on";
std::string RoperumblePath();

}  // namespace TestSupport
