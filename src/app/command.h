#pragma once
// The program's subcommands: each file in src/app adds one to the command line.

#include <CLI/CLI.hpp>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "data/types.h"

namespace App {

// Options every command takes.
struct CommonOptions {
    std::string assetsDir;              // designer data; empty = AssetsDir()'s default
    std::string dataDir;                // settings and screenshots; empty = the XDG data dir
    std::optional<std::uint64_t> seed;  // the engine's random seed; empty = not given
    bool verbose = false;               // the game's own debug lines on the terminal too
    std::string language;               // --lang on the commands that show texts; empty = chosen
};

// What the chosen command runs once the command line is parsed; returns the exit code
// (0 success, 1 runtime failure, 2 bad input).
using CommandAction = std::function<int()>;

// Every number on the command line is read by one of these two checks (as an option's
// transform), never by CLI11 alone: it takes "0x10" as 16, "010" as 8 and " 1" as 1, and
// lets "nan" through any range. They take decimal only - digits, a leading minus where the
// range goes below 0, for real numbers a point and an exponent - and finite values inside
// [min, max]; a bad one fails the parse with the option's name and the range. The text is
// handed on in plain decimal, so CLI11's own reading of it cannot differ.
CLI::Validator WholeNumber(std::int64_t min, std::int64_t max);
CLI::Validator RealNumber(double min, double max);
// RealNumber's reading, for an option whose text holds more than one number ("0.9:0.1"):
// nothing when `text` is not such a number inside [min, max].
std::optional<double> ReadRealNumber(std::string_view text, double min, double max);

// Adds --assets, --data-dir, --seed and --verbose to a command.
// --lang, on the commands that show a window or a picture.
void AddLanguageOption(CLI::App& command, CommonOptions& common);
// The language the player reads: --lang, else the one chosen on the settings screen, else the
// system's. Headless commands show no text and never call it.
void ApplyLanguage(const CommonOptions& common);
// Where the catalogues are: beside the program in its build folder, where the install puts
// them, or in the browser's preloaded files.
std::string CatalogueDir();

void AddCommonOptions(CLI::App& command, CommonOptions& common);

// Points the engine at --data-dir (settings store) and --seed (shared random generator), and
// shows the game's debug lines on the terminal with --verbose.
// Every command that runs the engine calls it before doing anything else.
void ApplyCommonOptions(const CommonOptions& common);

// The asset folder to use: --assets when given, else the installed data beside the program
// (PREFIX/share/games/roperumble for PREFIX/games/roperumble), else the source tree's assets/
// (from a program in its build folder).
std::string AssetsDir(const CommonOptions& common);

// The asset folder a designer tool rewrites (balance --tune --write, data import, data
// add-unit-infos): `dir` when named, else AssetsDir. The installed data belongs to the package,
// shared by every user of the machine and put back by the next update, so it is rewritten only
// when named outright; otherwise nothing: one line on stderr saying to copy it.
std::optional<std::string> AssetsDirToRewrite(const CommonOptions& common, const std::string& dir,
                                              const char* command);

// Checks a file that `option` names for writing before the command's work begins, so a bad path
// is refused at once rather than after a long run. 0 when it can be written; otherwise one line
// on stderr and the exit code: 2 for a path that names no file to write over (a device, a FIFO,
// a folder, a socket), `failedCode` when it cannot be written (no such folder, no permission).
int CheckOutputOption(const std::string& path, const char* option, int failedCode);

}  // namespace App

namespace App {

struct MatchSettings;

// Adds what every command that plays matches headless takes: --autoplay, --skill and
// --max-seconds (checked: a skill in [0, 1], a cap above 0).
void AddMatchOptions(CLI::App& command, MatchSettings& settings, bool withAutoplay);
// --difficulty easy|normal|hard (any case), given to `set`.
void AddDifficultyOption(CLI::App& command, const std::function<void(Difficulty)>& set);

}  // namespace App
