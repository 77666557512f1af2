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
std::string RoperumblePath();

}  // namespace TestSupport
