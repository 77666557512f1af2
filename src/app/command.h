#pragma once
// The program's subcommands: each file in src/app adds one to the command line.

#include <CLI/CLI.hpp>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace App {

// Options every command takes.
struct CommonOptions {
    std::string assetsDir;              // designer data; empty = AssetsDir()'s default
    std::string dataDir;                // settings and screenshots; empty = the XDG data dir
    std::optional<std::uint64_t> seed;  // the engine's random seed; empty = not given
};

// What the chosen command runs once the command line is parsed; returns the exit code
// (0 success, 1 runtime failure, 2 bad input).
using CommandAction = std::function<int()>;

// Adds --assets, --data-dir and --seed to a command.
void AddCommonOptions(CLI::App& command, CommonOptions& common);

// Points the engine at --data-dir (settings store) and --seed (shared random generator).
// Every command that runs the engine calls it before doing anything else.
void ApplyCommonOptions(const CommonOptions& common);

// The asset folder to use: --assets when given, else the installed data beside the program
// (PREFIX/share/roperumble for PREFIX/bin/roperumble), else the source tree's assets/.
std::string AssetsDir(const CommonOptions& common);

}  // namespace App

namespace App {

struct MatchSettings;

// Adds what every command that plays matches headless takes: --autoplay, --skill and
// --max-seconds (checked: a skill in [0, 1], a cap above 0).
void AddMatchOptions(CLI::App& command, MatchSettings& settings, bool withAutoplay);

}  // namespace App
