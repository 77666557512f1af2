/*
 * Adds the shot subcommand, which has no frame loop of its own: it translates its flags into
 * WindowGameOptions and hands them to RunWindowGame. Parsing only stores the action; the settings
 * store is told to leave files alone when the action runs, before the game starts.
 */
#include "app/shot_command.h"

#include <limits>
#include <memory>

#include "app/play_command.h"
#include "app/window_game.h"
#include "engine/settings/settings_store.h"

namespace App {

namespace {
struct ShotFlags {
    std::string out;
    std::int32_t frames = 1;
    // Left unset when --level is missing, since the option accepts the whole int32 range and no
    // number is free to mean "not given".
    std::optional<std::int32_t> level;
    bool autoplay = false;
    std::string size;
    std::string trace;
};
}  // namespace

void AddShotCommand(CLI::App& cli, CommonOptions& common, CommandAction& action) {
    auto flags = std::make_shared<ShotFlags>();
    CLI::App* shot = cli.add_subcommand(
        "shot", "Play N frames offscreen (no display needed) and save the last as a PNG");
    shot->add_option("--out", flags->out, "The PNG file to write")->required();
    shot->add_option("--frames", flags->frames, "Frames to play before the picture (1 or more)")
        ->transform(WholeNumber(1, 1000000));
    shot->add_option("--level", flags->level, "The level number to show")
        ->transform(WholeNumber(std::numeric_limits<std::int32_t>::min(),
                                std::numeric_limits<std::int32_t>::max()));
    shot->add_flag("--autoplay", flags->autoplay, "Press fight and throw on the player's turns");
    shot->add_option("--size", flags->size, "Picture size, e.g. 540x960")->check(WindowSizeText());
    shot->add_option("--trace", flags->trace, "Write the event trace (JSON Lines) to this file");
    AddLanguageOption(*shot, common);
    AddCommonOptions(*shot, common);
    shot->callback([&action, &common, flags] {
        action = [&common, flags] {
            Engine::SettingsStore::LeaveFilesAlone();  // the player's settings stay as they are
            WindowGameOptions options;
            options.window.offscreen = true;
            options.window.gamepads = false;
            options.window.vsync = false;
            options.window.fixedFrameSeconds = 1.0 / 60.0;  // N frames are N/60 s of play
            // Dereferenced without a test: this relies on the check on --size having refused any
            // text ParseWindowSize cannot read. "540x960" gives {540, 960}.
            if (!flags->size.empty()) options.window.size = *ParseWindowSize(flags->size);
            options.level = flags->level;
            // A count above zero is what makes RunWindowGame take its picture path; the default of
            // 1 and the option's lower bound guarantee it.
            options.frames = flags->frames;
            options.shotPath = flags->out;
            options.autoplay = flags->autoplay;
            options.tracePath = flags->trace;
            options.mute = true;
            return RunWindowGame(common, options);
        };
    });
}

}  // namespace App
