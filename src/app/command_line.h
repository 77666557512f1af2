#pragma once
// The program's command line: every command with its options, and the reading of the
// arguments into the command to run. main() and the command-line fuzz target both go through
// it, so what is fuzzed is exactly what a player types.

#include <memory>
#include <optional>
#include <string>

namespace App {

class CommandLine {
public:
    explicit CommandLine(const std::string& version);
    ~CommandLine();
    CommandLine(const CommandLine&) = delete;
    CommandLine& operator=(const CommandLine&) = delete;

    // Reads the arguments (argv[0] is the program). The exit code when they end the run here:
    // 0 after --help or --version, 2 after one usage line on stderr for bad input. Nothing when
    // the chosen command is to run.
    std::optional<int> Parse(int argc, const char* const* argv);
    // Runs what Parse chose: the named command, or the game when none was named.
    int Run();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace App
