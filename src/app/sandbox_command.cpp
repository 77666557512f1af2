/*
 * Adds the sandbox subcommand and plays one prototype scene to its end. Parsing fills a shared
 * SandboxOptions and leaves an action behind; that action, run later, applies the options, chooses
 * a headless or window platform and hands it to RunSandbox. RunSandbox loads the scene, drives it
 * with the application's own loop or, when a folder is watched, with one that polls between
 * frames, then prints a summary line. The scene's state stays in one local SandboxScene, which
 * loading fills and Outcome reads at the end.
 */
#include "app/sandbox_command.h"

#include <cstdio>
#include <iostream>
#include <ostream>

#include "app/hand_options.h"
#include "engine/io/folder_watcher.h"
#include "engine/log/log.h"
#include "engine/platform/application.h"
#include "engine/platform/headless_platform.h"
#include "engine/render/line_renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/time/time.h"
#include "live/live_reload.h"
#include "sandbox/ball.h"
#include "sandbox/missile.h"

namespace App {
namespace {

struct SandboxOptions {
    std::string name;
    bool headless = false;
    int frames = 0;  // 0: the default (headless) or until closed (window)
    HandOptions hand;
    bool watch = false;
};

// Shows x and y alone, so (1.234, -5, 9) reads "(1.23, -5.00)". snprintf cuts a text too long for
// the buffer instead of writing past it.
std::string Point(const glm::vec3& p) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.2f, %.2f)", static_cast<double>(p.x),
                  static_cast<double>(p.y));
    return text;
}

// Where the scene's moving piece ended.
std::string Outcome(const Scenes::SandboxScene& scene) {
    // The kind picks which pointer is read, and each one is tested before use, so a scene without
    // its piece still gets a summary line.
    switch (scene.kind) {
        case Scenes::SandboxKind::Throw:
            return scene.ball ? "ball at " + Point(scene.ball->GetTransform().Position()) : "";
        case Scenes::SandboxKind::Cannon: {
            // A line with no points is turned away here because front() and back() below need at
            // least one; with exactly one, both name the same point.
            if (!scene.line || scene.line->PositionCount() == 0) return "no predicted flight";
            const auto& points = scene.line->Positions();
            return "predicted " + std::to_string(points.size()) + " points from " +
                   Point(points.front()) + " to " + Point(points.back());
        }
        case Scenes::SandboxKind::Missile:
            if (!scene.missile) return "";
            return "missile at " + Point(scene.missile->GetTransform().Position()) +
                   (scene.missile->IsMoving() ? ", flying" : ", waiting for T");
    }
    return "";
}

}  // namespace

int RunSandbox(Scenes::SandboxKind kind, std::unique_ptr<Engine::Platform> platform, int frames,
               std::ostream& out, const std::string& watchAssets) {
    Engine::Application app(std::move(platform));
    Scenes::RegisterSandboxTemplates();
    // Declared after app, so it is destroyed before it. The load callback assigns the whole value
    // through a reference, so after a restart Outcome reports on the latest scene, not the first.
    Scenes::SandboxScene scene;
    const auto load = [&scene, kind] {
        Engine::Scenes::Load(Scenes::SandboxName(kind), [&scene, kind](Engine::Scene&) {
            scene = Scenes::BuildSandboxScene(kind);
        });
    };
    load();
    if (!watchAssets.empty()) {
        // The sandboxes read no level data: a good save starts the scene afresh, a bad one
        // is reported and the scene plays on.
        Engine::FolderWatcher watcher(watchAssets, {".json"});
        if (!watcher.Ok()) Engine::Log::Warning("watch: " + watcher.Error());
        // n goes on counting over restarts: with frames at 300 and a reload after the 100th, the
        // new scene gets the remaining 200. At zero or less, quitting is what ends the loop.
        for (int n = 0; !app.HasQuit() && (frames <= 0 || n < frames); ++n) {
            app.Frame();
            const std::vector<std::string> changed = watcher.Poll();
            if (changed.empty()) continue;
            // Dropped at the end of the pass: the list of problems alone decides whether the scene
            // restarts.
            std::shared_ptr<GameData> data;
            const std::vector<std::string> problems = CheckAssetFolder(watchAssets, data);
            LogReload(changed, problems,
                      problems.empty() ? "starting the sandbox again" : "the sandbox plays on");
            if (problems.empty()) load();
        }
    } else if (frames > 0) {
        app.RunFrames(frames);
    } else {
        app.Run();
    }
    char time[32];
    std::snprintf(time, sizeof time, "%.2f", Engine::Time::GameTime());
    out << "sandbox " << Scenes::SandboxName(kind) << ": " << Engine::Time::FrameCount()
        << " frames, " << time << " s of game time; " << Outcome(scene) << '\n';
    return 0;
}

void AddSandboxCommand(CLI::App& cli, CommonOptions& common, CommandAction& action,
                       WindowFactory openWindow) {
    // Shared because the parser writes into it and the action still reads it after this function
    // has returned. common and action are captured by reference, so the caller must keep both
    // alive until the action has run.
    auto options = std::make_shared<SandboxOptions>();
    CLI::App* sandbox =
        cli.add_subcommand("sandbox", "Run a prototype scene: throw, cannon or missile");
    sandbox->add_option("NAME", options->name, "throw, cannon or missile")
        ->required()
        ->check(CLI::IsMember({"throw", "cannon", "missile"}));
    sandbox->add_flag("--headless", options->headless, "Run without a window");
    // The smallest count accepted is 1, so a 0 in options->frames means the option was not given.
    sandbox->add_option("--frames", options->frames, "Frames to run (headless default: 120)")
        ->transform(WholeNumber(1, 100000000))
        ->type_name("N");
    AddHandOptions(*sandbox, options->hand);
    sandbox->add_flag("--watch", options->watch,
                      "Check the asset folder when a file changes and start the scene again");
    AddLanguageOption(*sandbox, common);
    AddCommonOptions(*sandbox, common);
    sandbox->callback([&action, &common, options, openWindow] {
        action = [&common, options, openWindow]() -> int {
            const auto kind = Scenes::SandboxKindNamed(options->name);
            if (!kind) {  // the option's check lets only the three names through
                std::cerr << "roperumble sandbox: unknown scene '" << options->name << "'\n";
                return 2;
            }
            ApplyCommonOptions(common);
            ApplyLanguage(common);
            ApplyHandOptions(options->hand);
            if (options->headless) {
                // A headless run has no window to close, so 0 becomes the default here; the window
                // branch below passes 0 on as it is.
                const int frames = options->frames > 0 ? options->frames : kDefaultSandboxFrames;
                return RunSandbox(*kind, std::make_unique<Engine::HeadlessPlatform>(), frames,
                                  std::cout, options->watch ? AssetsDir(common) : std::string());
            }
            // Calling an empty std::function throws, so the default factory has to be caught
            // before openWindow(error).
            if (!openWindow) {
                std::cerr << "roperumble sandbox: this build opens no window; run it with "
                             "--headless --frames N\n";
                return 1;
            }
            std::string error;
            std::unique_ptr<Engine::Platform> window = openWindow(error);
            if (!window) {
                std::cerr << "roperumble sandbox: " << error << "; run it with --headless\n";
                return 1;
            }
            return RunSandbox(*kind, std::move(window), options->frames, std::cout,
                              options->watch ? AssetsDir(common) : std::string());
        };
    });
}

}  // namespace App
