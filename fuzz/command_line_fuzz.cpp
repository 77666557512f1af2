// Fuzz target for the program's command line: each input is one line of arguments, one
// argument per line of the input (so an argument may hold anything but a newline). They go
// through App::CommandLine::Parse exactly as main() hands them over; the chosen command is
// never run. Parsing must end in a command to run or in exit code 0 (help, version) or 2 (bad
// input), never in a crash or an exception that escapes.
//
// One command line serves every input: CLI11 clears what the last parse found before the next,
// and building the tree of commands afresh would cut the run to a few hundred inputs a second.
//
// Help texts and usage lines are printed as the program prints them: run with
// -close_fd_mask=3 to keep them off the terminal (libFuzzer's own reports still show).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_line.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> args{"roperumble"};
    while (!input.empty()) {
        const std::size_t newline = input.find('\n');
        args.emplace_back(input.substr(0, newline));
        if (newline == std::string_view::npos) break;
        input.remove_prefix(newline + 1);
    }
    std::vector<const char*> argv;
    for (const std::string& arg : args) argv.push_back(arg.c_str());
    argv.push_back(nullptr);

    static App::CommandLine commandLine("0.0.0-fuzz");
    const std::optional<int> exitCode =
        commandLine.Parse(static_cast<int>(args.size()), argv.data());
    if (exitCode && *exitCode != 0 && *exitCode != 2) __builtin_trap();
    return 0;
}
