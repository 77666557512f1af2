#include "app/window_game.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <iostream>

#include "app/data_command.h"
#include "app/window_icon.h"
#include "battle/match_hooks.h"
#include "bot/autoplay_bot.h"
#include "engine/audio/audio.h"
#include "engine/audio/sdl_audio_backend.h"
#include "engine/canvas/button.h"
#include "engine/io/output_file.h"
#include "engine/log/log.h"
#include "engine/platform/application.h"
#include "engine/platform/frame_loop.h"
#include "engine/platform/input_recording.h"
#include "engine/platform/ui_press.h"
#include "engine/random/random.h"
#include "engine/render/png_writer.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/settings/settings_store.h"
#include "engine/time/time.h"
#include "input/input_controller.h"
#include "level/level_controller.h"
#include "live/designer_overlays.h"
#include "match/difficulty_preference.h"
#include "match/game_controller.h"
#include "match/game_manager.h"
#include "match/player_settings.h"
#include "match/sound_preference.h"
#include "presentation/game_sounds.h"
#include "replay/replay_file.h"
#include "replay/replay_settings.h"
#include "replay/trace_writer.h"
#include "runner/match_runner.h"
#include "scenes/match_scene.h"
#include "scenes/match_session.h"
#include "scenes/title_screens.h"
#include "ui/campaign_panel.h"
#include "ui/pause_panel.h"

namespace App {

namespace {

constexpr int kMinSide = 64, kMaxSide = 16384;

std::filesystem::path ScreenshotPath(const std::filesystem::path& dir) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::filesystem::path path = dir / ("screenshot-" + std::string(stamp) + ".png");
    for (int n = 2; std::filesystem::exists(path); ++n)  // two in one second
        path = dir / ("screenshot-" + std::string(stamp) + "-" + std::to_string(n) + ".png");
    return path;
}

}  // namespace

void SaveScreenshotsInto(Engine::SdlPlatform& platform, const std::filesystem::path& folder) {
    platform.onScreenshot = [folder](glm::ivec2 size, const std::vector<std::uint8_t>& rgba) {
        const std::filesystem::path path = ScreenshotPath(
            folder.empty() ? Engine::SettingsStore::Current().File().parent_path() : folder);
        std::error_code ec;
        std::filesystem::create_directories(path.parent_path(), ec);
        std::string failure;
        if (Engine::WritePng(path.string(), size.x, size.y, rgba, failure) ==
            Engine::OutputStatus::Written) {
            Engine::Log::Info("screenshot: " + path.string());
        } else {
            Engine::Log::Warning("screenshot: " + failure);
        }
    };
}

namespace {

// The player's side played through the window's input as a player plays it: the fight
// button as Space presses it, then the autoplay bot's press, drag and release on each turn.
// With `playOn` it also presses continue once the result has been shown for a moment, so a
// window game plays level after level; without it (a picture) it stays on the result.
class WindowAutoplay {
public:
    WindowAutoplay(Engine::SdlPlatform& platform, const Scenes::MatchScene& scene,
                   const Scenes::ChallengePanels& panels, std::uint64_t seed, bool playOn)
        : platform_(platform),
          scene_(scene),
          panels_(panels),
          bot_(platform, AutoplayBot::kDefaultSkill, seed),
          playOn_(playOn) {}

    void AfterFrame() {
        if (tapAt_) {  // the second half of a tap
            platform_.ReleasePointer(*tapAt_);
            tapAt_.reset();
            return;
        }
        // The campaign's end stands over the next level's fight button for a moment too.
        if (const CampaignPanel* campaign = panels_.campaign.Get();
            campaign && campaign->IsVisible()) {
            if (playOn_ && !campaign->buttons.empty() && campaign->buttons.front())
                PressAfterAMoment(*campaign->buttons.front());
            return;
        }
        if (Engine::Button* fight = scene_.level.screen.fightButton.Get();
            fight && fight->IsClickable() && scene_.level.levelController &&
            !scene_.level.levelController->playerDict.empty()) {
            Press(*fight);
            return;
        }
        Engine::Button* next = scene_.level.screen.continueButton.Get();
        if (playOn_ && next && next->IsClickable()) {
            PressAfterAMoment(*next);
            return;
        }
        resultSince_.reset();
        bot_.AfterFrame();
    }

private:
    static constexpr double kResultSeconds = 2.0;  // game time the result stays up

    // Called every frame the button is up: pressed once it has been up for kResultSeconds.
    void PressAfterAMoment(Engine::Button& button) {
        if (!resultSince_) resultSince_ = Engine::Time::GameTime();
        if (Engine::Time::GameTime() - *resultSince_ < kResultSeconds) return;
        resultSince_.reset();
        Press(button);
    }

    // Playing on, a button is tapped through the window's input like every other touch, so the
    // match's replay file holds the press too. A picture presses it at once, as Space would:
    // the frame numbers its pictures are known by count from that.
    void Press(Engine::Button& button) {
        const glm::vec2 at = Engine::ScreenCenterOf(button);
        if (!playOn_ || at.x < 0.0f) {
            button.onClick.Invoke();
            return;
        }
        platform_.PressPointer(at);
        tapAt_ = at;
    }

    Engine::SdlPlatform& platform_;

    const Scenes::MatchScene& scene_;
    const Scenes::ChallengePanels& panels_;
    AutoplayBot bot_;
    bool playOn_;
    std::optional<double> resultSince_;
    std::optional<glm::vec2> tapAt_;
};

// One log line for each moment someone watching the window (or a window test) waits for: the
// level built, the player's turn, the player's throw with its force, the view's size.
class PlayLog {
public:
    PlayLog(Engine::SdlPlatform& platform, const Scenes::MatchScene& scene)
        : platform_(platform), scene_(scene) {}

    void AfterFrame() {
        const glm::ivec2 view = platform_.ScreenSize();
        if (view != view_) {
            view_ = view;
            Engine::Log::Info("play: view " + std::to_string(view.x) + "x" +
                              std::to_string(view.y) + " in " +
                              std::to_string(platform_.DrawableSize().x) + "x" +
                              std::to_string(platform_.DrawableSize().y));
        }
        const PausePanel* menu = scene_.level.screen.pausePanel.Get();
        const bool paused = menu && menu->IsOpen();
        if (paused != paused_) Engine::Log::Info(paused ? "play: paused" : "play: resumed");
        paused_ = paused;
        const LevelController* level = scene_.level.levelController.Get();
        // A level being rebuilt (restart, continue) still lists the old units until the new
        // ones are made, but those are gone: built means a living first unit.
        const bool built = level && !level->playerDict.empty() && level->playerDict.begin()->second;
        if (built && !built_ && scene_.level.gameManager && scene_.level.gameManager->PlayerProfile)
            Engine::Log::Info("play: level " +
                              std::to_string(scene_.level.gameManager->PlayerProfile->GameLevel) +
                              " ready");
        built_ = built;
        const GameController* gc = scene_.gameController.Get();
        const Turn turn = gc ? gc->turn : Turn::None;
        if (turn == Turn::Player && turn_ != Turn::Player) Engine::Log::Info("play: player's turn");
        turn_ = turn;
    }

private:
    // From the hook rather than a look for new projectiles every frame.
    void OnShot(const ShotLaunch& shot) {
        if (shot.side != Turn::Player) return;
        Engine::Log::Info("play: player shot, force " + std::to_string(shot.force.x) + " " +
                          std::to_string(shot.force.y));
    }

    Engine::SdlPlatform& platform_;
    const Scenes::MatchScene& scene_;
    glm::ivec2 view_{0};
    bool built_ = false;
    bool paused_ = false;
    Turn turn_ = Turn::None;
    Corvane::Core::Runtime::EventManager::ScopedConnection shots_ =
        MatchHooks::ShotLaunched().Connect<&PlayLog::OnShot>(*this);
};

// Keeps the window's input for the replay file and last.replay.
class WindowRecorder {
public:
    WindowRecorder(Engine::Application& app, const CommonOptions& common,
                   const WindowGameOptions& options, std::uint64_t seed, bool titleScreen)
        : options_(options) {
        replay_.programVersion = ProgramVersion();
        replay_.dataHash = DesignerDataHash(AssetsDir(common)).value_or(0);
        match_.kind = ReplayKind::Window;
        match_.seed = seed;
        match_.hand = options.hand;
        match_.debugKeys = options.debugKeys;
        match_.whatFalls = options.whatFalls;
        match_.titleScreen = titleScreen;
        match_.lesson = options.lesson;
        match_.settings = SnapshotStoredProgress();
        app.onFrameInput = [this](double delta, glm::ivec2 screen,
                                  const std::vector<Engine::PlatformEvent>& events) {
            match_.input.AddFrame(delta, screen, events);
        };
    }

    void SetLevel(std::int32_t level) { match_.level = level; }
    void SetDifficulty(Difficulty difficulty) { match_.difficulty = difficulty; }

    // The match as played up to now; false when a file asked for cannot be written.
    bool Save(const Scenes::MatchScene& scene) {
        match_.digest = DigestMatchState(scene.gameController.Get(), match_.level);
        // Chosen on the title screen: its click replays too, the line says what it was.
        match_.twoPlayers = scene.gameController && scene.gameController->twoPlayers;
        replay_.matches = {match_};
        bool ok = true;
        std::string error;
        if (!options_.recordPath.empty()) {
            if (SaveReplay(options_.recordPath, replay_, error)) {
                Engine::Log::Info("replay: " + options_.recordPath + " (" +
                                  std::to_string(match_.input.frames) + " frames, digest " +
                                  HexDigest(DigestOfMatches({match_.digest})) + ")");
            } else {
                std::cerr << "roperumble: " << error << " (--record)\n";
                ok = false;
            }
        }
        // For reporting a fault: the last match is always there, --record or not.
        const std::filesystem::path last =
            Engine::SettingsStore::Current().File().parent_path() / "last.replay";
        std::error_code ec;
        std::filesystem::create_directories(last.parent_path(), ec);
        if (!SaveReplay(last, replay_, error)) Engine::Log::Warning("replay: " + error);
        return ok;
    }

private:
    const WindowGameOptions& options_;
    Replay replay_;
    ReplayMatch match_;
};

// A window game from its first frame to its end, with copies of its options: in a browser the
// frame loop outlives RunWindowGame and the command line it was given.
struct WindowGameRun {
    WindowGameRun(const CommonOptions& c, const WindowGameOptions& o, Engine::OutputFile trace)
        : common(c), options(o), traceFile(std::move(trace)) {}

    // One frame and what watches it; false once the game has quit.
    bool Frame() {
        session->App().Frame();
        // Opening the sound device takes a tenth of a second where SDL has to look for one:
        // it waits until the first frame is on screen. Nothing sounds on that frame.
        if (openAudioAfterFrame) {
            openAudioAfterFrame = false;
            Engine::Audio::SetDeviceOpener(Engine::MakeSdlAudioBackend);
        }
        log->AfterFrame();
        designer->AfterFrame();
        if (options.autoplay) bot->AfterFrame();
        // A frame's trace lines reach the file with the frame, a live reload's among them (the
        // designer overlays trace it after the frame itself): a log line about it is never
        // read before its trace line is there.
        if (traceFile.IsOpen()) traceFile.Flush();
        return !session->App().HasQuit();
    }

    // The recording kept, every object gone while the trace still listens, the trace written.
    int Finish() {
        if (recorder && !recorder->Save(*scene)) exitCode = 1;
        session.reset();
        designer.reset();
        log.reset();
        bot.reset();
        recorder.reset();
        if (traceFile.IsOpen()) {
            std::string failure;
            if (const Engine::OutputStatus s = traceFile.Commit(failure);
                s != Engine::OutputStatus::Written) {
                std::cerr << "roperumble: the trace could not be written: " << failure << "\n";
                if (exitCode == 0) exitCode = s == Engine::OutputStatus::Refused ? 2 : 1;
            }
        }
        Engine::Audio::Reset();  // closes the audio device before SDL goes
        return exitCode;
    }

    const CommonOptions common;
    const WindowGameOptions options;
    Engine::OutputFile traceFile;
    // Ended by hand in Finish, before the helpers that point into its scene.
    std::optional<Scenes::MatchSession> session;
    std::optional<WindowRecorder> recorder;
    std::optional<WindowAutoplay> bot;
    std::optional<PlayLog> log;
    std::optional<DesignerOverlays> designer;
    // The title, result and lesson panels the bot presses and the recorder reads.
    Scenes::TitleScreens screens;
    Scenes::MatchScene* scene = nullptr;
    int exitCode = 0;
    bool openAudioAfterFrame = false;
};

}  // namespace

std::unique_ptr<Engine::Platform> OpenGameWindow(std::string& error) {
    std::string why;
    if (!Engine::SdlPlatform::DisplayAvailable(why)) {
        error = "no display to open a window on (" + why + ")";
        return nullptr;
    }
    std::unique_ptr<Engine::SdlPlatform> window =
        Engine::SdlPlatform::Create(Engine::WindowOptions{}, error);
    if (!window) return nullptr;
    ShowGameIcon(*window);
    SaveScreenshotsInto(*window);
    return window;
}

std::optional<glm::ivec2> ParseWindowSize(const std::string& text) {
    const auto x = text.find_first_of("xX");
    if (x == std::string::npos) return std::nullopt;
    int w = 0, h = 0;
    const char* begin = text.data();
    const char* end = begin + text.size();
    const auto a = std::from_chars(begin, begin + x, w);
    const auto b = std::from_chars(begin + x + 1, end, h);
    if (a.ec != std::errc{} || a.ptr != begin + x || b.ec != std::errc{} || b.ptr != end || x == 0)
        return std::nullopt;
    if (w < kMinSide || w > kMaxSide || h < kMinSide || h > kMaxSide) return std::nullopt;
    return glm::ivec2{w, h};
}

int RunWindowGame(const CommonOptions& common, const WindowGameOptions& options) {
    ApplyCommonOptions(common);
    ApplyLanguage(common);
    // Looked at before anything runs; nothing is created until the game can start.
    if (!options.tracePath.empty())
        if (const int code = CheckOutputOption(options.tracePath, "--trace", 2)) return code;
    if (!options.shotPath.empty())
        if (const int code = CheckOutputOption(options.shotPath, "--out", 1)) return code;
    if (!options.recordPath.empty()) {
        if (options.watch) {
            std::cerr << "roperumble: --record and --watch do not go together: a match whose "
                         "designer data changes under it cannot be replayed\n";
            return 2;
        }
        if (const int code = CheckOutputOption(options.recordPath, "--record", 1)) return code;
    }
    std::shared_ptr<GameData> data =
        LoadGameDataForPlay(AssetsDir(common), std::cerr,
                            options.watch ? StaleStats::PlayTheImport : StaleStats::PlayTheFile);
    if (!data) return 2;

    std::string why;
    if (!options.window.offscreen && !Engine::SdlPlatform::DisplayAvailable(why)) {
        std::cerr << "roperumble: no display to open a window on (" << why
                  << "); for a match without one run `roperumble sim --autoplay`\n";
        return 1;
    }
    std::string error;
    std::unique_ptr<Engine::SdlPlatform> window =
        Engine::SdlPlatform::Create(options.window, error);
    if (!window) {
        std::cerr << "roperumble: " << error << "\n";
        return 1;
    }
    ShowGameIcon(*window);
    // Made once the game can run, and written as it runs: it can be followed live, and a crash
    // loses nothing flushed before it.
    Engine::OutputFile traceFile;
    if (!options.tracePath.empty()) {
        std::string failure;
        if (const Engine::OutputStatus s =
                traceFile.Open(options.tracePath, failure, Engine::OutputFile::Delivery::Live);
            s != Engine::OutputStatus::Written) {
            std::cerr << "roperumble: " << failure << " (--trace)\n";
            return 2;
        }
    }
    // The session's log, the game's own debug lines included, kept beside last.replay for a
    // fault report; the terminal shows those lines only with --verbose.
    if (options.shotPath.empty())
        Engine::Log::SetFile(
            Engine::SettingsStore::Current().File().parent_path() / "roperumble.log", 1u << 20);
    Engine::SdlPlatform& platform = *window;
    const bool picture = options.frames > 0;
    Engine::Log::Info("window: " + platform.ContextDescription());

    Engine::Audio::Reset();
    Scenes::RegisterGameSounds();
    Engine::Audio::SetMuted(options.mute || SoundPreference::StoredMuted());
    // A picture looks the same on every machine: the player's own settings stay out of it.
    if (!picture) {
        PlayerSettings::ApplyStored();
        if (PlayerSettings::StoredFullscreen()) platform.SetFullscreen(true);
        Engine::Log::Info("play: settings: effects volume " +
                          std::to_string(PlayerSettings::Volume()) + "%, text size " +
                          std::to_string(PlayerSettings::TextSize()) + "%, team marks " +
                          (PlayerSettings::TeamMarks() ? "shapes" : "colour") + ", fullscreen " +
                          (PlayerSettings::StoredFullscreen() ? "on" : "off"));
    }

    ApplyHandOptions(options.hand);
    // Owned by the frame loop, which in a browser goes on after this function returns.
    auto run = std::make_shared<WindowGameRun>(common, options, std::move(traceFile));
    WindowGameRun& game = *run;
    game.openAudioAfterFrame = !options.window.offscreen;
    game.session.emplace(std::move(window));
    Engine::Application& app = game.session->App();
    TraceWriter* trace = game.traceFile.IsOpen()
                             ? &game.session->Observe<TraceWriter>(game.traceFile.Stream())
                             : nullptr;
    SaveScreenshotsInto(platform);

    // The generator is seeded as the scene is built (the engine's own default seed when
    // none is given), so the replay file's seed replays the match.
    const std::uint64_t seed = common.seed.value_or(Engine::RandomGenerator::kDefaultSeed);
    // A level asked for on the command line (or a bot at the controls) goes straight to its
    // pre-battle screen; otherwise the player starts on the title screen.
    const bool showTitle = !options.level && !options.autoplay;
    // A match whose designer data changes under it (--watch) could not be replayed.
    if (!picture && !options.watch)
        game.recorder.emplace(app, game.common, game.options, seed, showTitle);
    // A picture plays its level as its own; a level chosen to play is the player's level
    // from now on, saved at once.
    const std::optional<std::int32_t> ownLevel = picture ? options.level : std::nullopt;
    Scenes::MatchScene& scene = game.session->Load(
        data, ownLevel, seed, [&game, showTitle, picture](Scenes::MatchScene& built) {
            game.screens =
                Scenes::BuildTitleScreens(built, showTitle, game.options.lesson, picture);
        });
    game.scene = &scene;
    if (scene.level.levelController) scene.level.levelController->debugKeys = options.debugKeys;
    if (GameManager* gm = scene.level.gameManager.Get(); gm && gm->PlayerProfile) {
        if (options.level && !picture) gm->PlayerProfile->SetLevel(*options.level);
        if (game.recorder) game.recorder->SetLevel(gm->PlayerProfile->GameLevel);
    }
    // Before the first frame, which builds the level.
    if (GameManager* gm = scene.level.gameManager.Get()) {
        // A picture is the same whoever's machine makes it: NORMAL unless asked.
        gm->difficulty = options.difficulty.value_or(picture ? Difficulty::Normal
                                                             : DifficultyPreference::Stored());
        if (game.recorder) game.recorder->SetDifficulty(gm->difficulty);
    }

    // The bot aims from its own seed, so a given --seed replays the same picture.
    game.bot.emplace(platform, scene, game.screens.challenge, common.seed.value_or(1), !picture);
    game.log.emplace(platform, scene);
    game.designer.emplace(game.options.whatFalls,
                          game.options.watch ? std::optional(AssetsDir(game.common)) : std::nullopt,
                          scene, trace);
    if (!picture)
        return Engine::RunFrameLoop([run] { return run->Frame(); },
                                    [run] { return run->Finish(); });

    Engine::OutputStatus saved = Engine::OutputStatus::Failed;
    std::string failure = "the last frame was never drawn";
    for (std::int32_t i = 0; i < options.frames && !app.HasQuit(); ++i) {
        if (i + 1 == options.frames) {
            platform.onScreenshot = [&](glm::ivec2 size, const std::vector<std::uint8_t>& rgba) {
                saved = Engine::WritePng(options.shotPath, size.x, size.y, rgba, failure);
            };
            platform.RequestScreenshot();
        }
        game.Frame();
    }
    if (saved == Engine::OutputStatus::Refused) {
        std::cerr << "roperumble: " << failure << " (--out)\n";
        game.exitCode = 2;
    } else if (saved == Engine::OutputStatus::Failed) {
        std::cerr << "roperumble: cannot write the picture to " << options.shotPath << " ("
                  << failure << ")\n";
        game.exitCode = 1;
    } else {
        std::cout << "shot: " << options.shotPath << " (" << platform.DrawableSize().x << "x"
                  << platform.DrawableSize().y << ", " << options.frames << " frames)\n";
    }
    return game.Finish();
}

}  // namespace App
