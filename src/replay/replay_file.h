#pragma once
// Replay files: what a match needs to be played again exactly, in a small line-based text
// file. The header names the format version, the program version and a hash of the designer
// data; then each match gives how it was played (window or sim), its level, its seed, its
// hand overlay switches, the frames it ran and the digest of its final state, and its input
// frame by frame (engine/platform/input_recording.h):
//
//   roperumble-replay 1
//   program 0.1.0
//   data 5c1d0e4b9a7f3e21
//   build x86_64-glibc               the build family (engine/platform/build_family.h)
//   match sim level 2 seed 1234 frames 4210 digest 0f3e...
//   hand 0 0 0 1 0 0
//   debug-keys 0                     whether the debug key A was on
//   what-falls 0                     whether the what-falls overlay began shown
//   difficulty HARD                  the difficulty the match began at (none: NORMAL)
//   two-players 1                    a second person threw the enemy's side (none: 0)
//   lesson 1                         play --lesson: the lesson shown again (none: 0)
//   setting g_l 2                    a stored entry the match began with (any number of them)
//   dt 0 0.016666666666666666        frame delta from frame 0 on
//   screen 0 1080 1920               screen size from frame 0 on
//   down 95 0 540 960                pointer (finger 0) / finger events: frame finger x y
//   key-down 120 32                  key events: frame key code
//   pause 300 / resume 301 / quit 400
//   resize 500 720 1280
//   end
//
// Numbers are written in the shortest form that reads back to the same bits. A file is
// outside input: it is read with limits on its size and on every number, and a damaged one
// gives one line saying where and what, never a crash.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/types.h"
#include "engine/platform/build_family.h"
#include "engine/platform/input_recording.h"
#include "hand/hand_options.h"
#include "replay/replay_settings.h"

namespace App {

inline constexpr int kReplayFormatVersion = 1;
// Far above any real match (an hour in the window is a few megabytes).
inline constexpr std::uintmax_t kReplayMaxBytes = 64u << 20;

enum class ReplayKind : std::uint8_t { Window, Sim };

struct ReplayMatch {
    ReplayKind kind = ReplayKind::Sim;
    std::int32_t level = 1;
    std::uint64_t seed = 0;
    HandOptions hand;
    // Whether the debug key A was on (the level controller's own default for a sim match).
    bool debugKeys = true;
    // Whether the what-falls overlay began shown (window matches: the overlay is part of their
    // scene, and W toggles it).
    bool whatFalls = false;
    // Whether the window opened on the title screen: its clicks there are part of the input,
    // so the replay builds the same screens for them to land on. Files without the line are
    // matches that went straight to the battle.
    bool titleScreen = false;
    // The difficulty the match began at (the title screen may change it; its clicks replay).
    // Files without the line were played at NORMAL.
    Difficulty difficulty = Difficulty::Normal;
    // Two players on one screen, and the lesson asked for again (play --lesson): both change
    // what the window's scene does with the same input.
    bool twoPlayers = false;
    bool lesson = false;
    // The player's stored entries the match began with (the level reached and the like): a
    // replay plays against these, in a scratch store, never the player's own.
    StoredEntries settings;
    // The match's own final state as recorded (DigestMatchState); what `sim --digest` and
    // `replay --headless` print folds these together (DigestOfMatches).
    std::uint64_t digest = 0;
    Engine::InputRecording input;
};

// The build family of files written before they named one: the desktop build's.
inline constexpr const char* kReplayUnnamedBuildFamily = "x86_64-glibc";

struct Replay {
    int formatVersion = kReplayFormatVersion;
    std::string programVersion;
    std::uint64_t dataHash = 0;
    std::vector<ReplayMatch> matches;
    // Where it was recorded (Engine::BuildFamily()); a match plays the same only in its family.
    std::string buildFamily = Engine::BuildFamily();
};

// This program's version, as replay files name it.
const char* ProgramVersion();

// Frames a file may ask for, all its matches together: a day of play at 60 frames a second. A
// file is small, its frames are not: past this, a few bytes could keep `replay --headless`
// busy for days. Files beyond it are neither written nor read.
inline constexpr std::uint64_t kReplayMaxFrames = 60ull * 60 * 60 * 24;
inline constexpr std::size_t kReplayMaxMatches = 100000;

// A hash of the designer data the game reads (the folder's JSON files, names and bytes), so a
// replay recorded on other data is told apart; stray files beside them (an editor's backup, a
// tool's `.bak`, a writer's temp file, notes) change nothing. Nullopt when it cannot be read.
std::optional<std::uint64_t> DesignerDataHash(const std::filesystem::path& assetsDir);
// The hash files recorded before took: every file of the folder. They still play on the data
// they were recorded on.
std::optional<std::uint64_t> DesignerDataHashOfEveryFile(const std::filesystem::path& assetsDir);

std::string ReplayText(const Replay& replay);
// Nullopt with `error` set to "line N: what is wrong" on a damaged file.
std::optional<Replay> ParseReplay(std::string_view text, std::string& error);

// Writes through the engine's output-file writer: the old file or the new one, never half of
// each; `error` is one line naming the file.
bool SaveReplay(const std::filesystem::path& file, const Replay& replay, std::string& error);
// Reads and parses; `error` is one line naming the file.
std::optional<Replay> LoadReplay(const std::filesystem::path& file, std::string& error);

}  // namespace App
