#pragma once
// The game in a window, for `play` and `shot`: checked designer data, the SDL window and
// sound, the level scene, the player's sound choice, screenshots (F12) into the data dir.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "app/command.h"
#include "app/hand_options.h"
#include "engine/platform/sdl_platform.h"

namespace App {

struct WindowGameOptions {
    Engine::WindowOptions window;
    std::optional<std::int32_t> level;  // the level number to start at (else the saved one)
    bool mute = false;                  // this run starts muted (the stored choice stays)
    std::string tracePath;              // the event trace (trace_writer.h), when given
    // The replay file of the match played (replay_file.h), when given; a played match is also
    // kept as last.replay in the data folder.
    std::string recordPath;
    // `shot`: run this many frames, then write the last one to `shotPath` (0: until quit).
    std::int32_t frames = 0;
    std::string shotPath;
    // Press fight and throw on the player's turns through injected pointer events (the
    // autoplay bot); while playing (frames 0) also continue after each result.
    bool autoplay = false;
    // The debug key A (an enemy attack at once): off for players, where one stray key press
    // would fire in their turn.
    bool debugKeys = false;
    HandOptions hand;
    // Rebuild the level when the asset folder changes (live_reload.h).
    bool watch = false;
    // Designer overlays (designer_overlays.h).
    bool whatFalls = false;
    // The difficulty the matches play at (else the player's stored choice, Normal unless set);
    // this run's only, as --mute is.
    std::optional<Difficulty> difficulty;
    // The first-play lesson at the first turn, seen before or not (--lesson).
    bool lesson = false;
};

// A window with the default options for any scene (the sandboxes), or null with `error` set
// to one line (no display, no OpenGL).
std::unique_ptr<Engine::Platform> OpenGameWindow(std::string& error);

// F12 saves the frame as a PNG named by the time into `folder` (empty: the data dir of the
// moment).
void SaveScreenshotsInto(Engine::SdlPlatform& platform, const std::filesystem::path& folder = {});

// "WxH" in window points, each side 64 to 16384; nullopt otherwise.
std::optional<glm::ivec2> ParseWindowSize(const std::string& text);

// Returns the exit code: 0, 1 (no display, no GL, a failed write), 2 (bad designer data).
int RunWindowGame(const CommonOptions& common, const WindowGameOptions& options);

}  // namespace App
