/*
 * Registers the game's window options twice, on the program itself and on the play subcommand,
 * with both sets writing into one shared PlayFlags. Parsing fills the flags, and Play later copies
 * them into WindowGameOptions and hands over to RunWindowGame, whose result is the exit code.
 * Values are checked while parsing, so Play does not check them again.
 */
#include "app/play_command.h"

#include <limits>
#include <memory>

#include "app/hand_options.h"
#include "app/window_game.h"
#include "replay/option_ranges.h"

namespace App {

namespace {

// Level and difficulty are optional so that "not given" stays distinct from every real value; for
// the size, an empty string plays that part.
struct PlayFlags {
    bool fullscreen = false;
    std::string size;
    std::optional<std::int32_t> level;
    bool mute = false;
    std::string trace;
    std::string record;
    bool debugKeys = false;
    bool autoplay = false;
    HandOptions hand;
    bool watch = false;
    bool whatFalls = false;
    std::optional<Difficulty> difficulty;
    bool lesson = false;
};

// The parser keeps references into `flags`, as does the difficulty lambda, so the object must
// outlive parsing and not move.
void AddPlayOptions(CLI::App& app, PlayFlags& flags) {
    app.add_flag("--fullscreen", flags.fullscreen, "Start fullscreen (F11 toggles)");
    app.add_option("--size", flags.size, "Window size in points, e.g. 540x960")
        ->check(WindowSizeText());
    app.add_option("--level", flags.level, "Start at this level number (skips the title screen)")
        ->transform(WholeNumber(kMinLevelOption, kMaxLevelOption));
    app.add_flag("--mute", flags.mute, "Start with the sound off (M toggles)");
    app.add_option("--trace", flags.trace, "Write the event trace (JSON Lines) to this file");
    app.add_option("--record", flags.record, "Keep the match in this replay file");
    app.add_flag("--debug-keys", flags.debugKeys,
                 "Turn on the debug key A (the enemy attacks now)");
    app.add_flag("--autoplay", flags.autoplay,
                 "The bot plays your side through the window's input, level after level");
    AddHandOptions(app, flags.hand);
    app.add_flag("--watch", flags.watch,
                 "Rebuild the level when a file of the asset folder changes (bad data: shown, "
                 "the level kept)");
    app.add_flag("--what-falls", flags.whatFalls,
                 "Show what falls if the rope or plank under the pointer broke (W toggles)");
    AddDifficultyOption(app, [&flags](Difficulty d) { flags.difficulty = d; });
    app.add_flag("--lesson", flags.lesson,
                 "Show the first-play lesson (press, drag back, release) again at the first turn");
}

int Play(const CommonOptions& common, const PlayFlags& flags) {
    WindowGameOptions options;
    options.window.fullscreen = flags.fullscreen;
    // Dereferenced without a test because WindowSizeText has already turned away any text
    // ParseWindowSize cannot read. An empty size leaves the default in WindowGameOptions.
    if (!flags.size.empty()) options.window.size = *ParseWindowSize(flags.size);
    options.level = flags.level;
    options.mute = flags.mute;
    options.tracePath = flags.trace;
    options.recordPath = flags.record;
    options.debugKeys = flags.debugKeys;
    options.autoplay = flags.autoplay;
    options.hand = flags.hand;
    options.watch = flags.watch;
    options.whatFalls = flags.whatFalls;
    options.difficulty = flags.difficulty;
    options.lesson = flags.lesson;
    return RunWindowGame(common, options);
}

}  // namespace

// CLI11 takes an empty string from a validator as acceptance and any other text as the error to
// show. So "540x960" passes, while "32x960" is refused because 32 is under the minimum of 64.
CLI::Validator WindowSizeText() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            if (ParseWindowSize(text)) return {};
            return "a window size is WxH with each side from 64 to 16384, got '" + text + "'";
        },
        "WxH");
}

// `common` and `action` are captured by reference and must outlive both parsing and the run; the
// flags are held by shared pointer, so they need no owner outside.
void AddPlayCommand(CLI::App& cli, CommonOptions& common, CommandAction& action,
                    CommandAction& defaultAction) {
    auto flags = std::make_shared<PlayFlags>();
    AddPlayOptions(cli, *flags);
    AddLanguageOption(cli, common);
    // Set right away, whereas `action` is set only by the callback when play is named on the
    // command line. Both read the flags when they run, not now, so they see the parsed values.
    defaultAction = [&common, flags] { return Play(common, *flags); };

    CLI::App* play = cli.add_subcommand("play", "The game in a window (the default command)");
    AddPlayOptions(*play, *flags);
    AddLanguageOption(*play, common);
    AddCommonOptions(*play, common);
    play->callback(
        [&action, &common, flags] { action = [&common, flags] { return Play(common, *flags); }; });
}

}  // namespace App
