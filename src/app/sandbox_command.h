#pragma once
// `roperumble sandbox throw|cannon|missile`: the prototype scenes.
//   --headless --frames N   run N frames without a window (120 by default) and print where the
//                           scene's moving piece ended
//   the hand switches       see hand_options.h
// Without --headless the scene runs in a window until it is closed (or for --frames N), given
// a window platform: the program's window backend passes its factory to AddSandboxCommand.

#include <functional>
#include <iosfwd>
#include <memory>
#include <string>

#include "app/command.h"
#include "scenes/sandbox_scenes.h"

namespace Engine {
class Platform;
}

namespace App {

// Opens the window platform; null with `error` set when it cannot (no display, say).
using WindowFactory = std::function<std::unique_ptr<Engine::Platform>(std::string& error)>;

inline constexpr int kDefaultSandboxFrames = 120;

void AddSandboxCommand(CLI::App& cli, CommonOptions& common, CommandAction& action,
                       WindowFactory openWindow = {});

// Runs a prototype scene on a platform: `frames` frames, or until quit when frames ≤ 0. Writes
// one summary line to `out`; returns the exit code. With `watchAssets` (`--watch`), a good save
// in that asset folder starts the scene again and a bad one is reported in the log.
int RunSandbox(Scenes::SandboxKind kind, std::unique_ptr<Engine::Platform> platform, int frames,
               std::ostream& out, const std::string& watchAssets = {});

}  // namespace App
