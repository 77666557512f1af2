#include "app/replay_command.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include "app/data_command.h"
#include "app/hand_options.h"
#include "app/window_game.h"
#include "app/window_icon.h"
#include "engine/audio/audio.h"
#include "engine/audio/sdl_audio_backend.h"
#include "engine/log/log.h"
#include "engine/platform/application.h"
#include "engine/platform/build_family.h"
#include "engine/platform/replay_platform.h"
#include "engine/platform/sdl_platform.h"
#include "engine/settings/settings_store.h"
#include "level/level_controller.h"
#include "live/designer_overlays.h"
#include "match/game_controller.h"
#include "match/game_manager.h"
#include "presentation/game_sounds.h"
#include "presentation/replay_badge.h"
#include "replay/replay_settings.h"
#include "runner/match_runner.h"
#include "scenes/match_session.h"
#include "scenes/title_screens.h"
#include "ui/game_over_panel.h"

namespace App {
namespace {

struct ReplayFlags {
    std::string file;
    bool headless = false;
    bool mute = false;
};

// What the window game adds to a match's scene, made again the same way for a window match:
// the debug keys' switch and the designer overlays (scene objects of their own).
std::unique_ptr<DesignerOverlays> WindowExtras(Scenes::MatchScene& scene,
                                               const ReplayMatch& match) {
    if (scene.level.levelController) scene.level.levelController->debugKeys = match.debugKeys;
    // Before the first frame, which builds the level at it.
    if (GameManager* gm = scene.level.gameManager.Get()) gm->difficulty = match.difficulty;
    if (scene.gameController) scene.gameController->SetTwoPlayers(match.twoPlayers);
    if (match.kind != ReplayKind::Window) return nullptr;
    return std::make_unique<DesignerOverlays>(match.whatFalls, std::nullopt, scene, nullptr);
}

// A match's scene as it was built when recorded: a window match with the title screens it
// opened on (its clicks there must land on the same buttons), a sim match bare.
Scenes::MatchScene& LoadRecordedScene(Scenes::MatchSession& session,
                                       const std::shared_ptr<GameData>& data,
                                       const ReplayMatch& match) {
    if (match.kind != ReplayKind::Window) return session.Load(data, match.level, match.seed);
    return session.Load(data, match.level, match.seed, [&match](Scenes::MatchScene& built) {
        Scenes::BuildTitleScreens(built, match.titleScreen, match.lesson);
    });
}

// Where a match stops: at the frames recorded, or, for a sim match, once its result panel has
// been in as long as the sim waits before its digest. A sim recording ends there, so a file
// asking for frames past it asks for nothing that can happen: they are not played.
class MatchEnd {
public:
    explicit MatchEnd(const ReplayMatch& match)
        : sim_(match.kind == ReplayKind::Sim), last_(match.input.frames) {}

    // After each frame; `played` frames so far.
    void Played(std::uint64_t played, const Scenes::MatchScene& scene) {
        const auto& panel = scene.level.screen.gameOverPanel;
        if (!sim_ || ended_ || !panel || !panel->IsVisible()) return;
        ended_ = true;
        last_ = std::min(last_, played + kResultPanelFrames);
    }
    bool Reached(std::uint64_t played) const { return played >= last_; }
    std::uint64_t Last() const { return last_; }

private:
    bool sim_;
    bool ended_ = false;
    std::uint64_t last_;
};

// One line on stderr and exit 2 for a file this data or this build cannot replay; a warning for
// another program version (it may play differently, but the file itself is sound).
bool CheckAgainstData(const std::string& name, const Replay& replay, std::uint64_t dataHash,
                      const std::string& assets, std::ostream& err) {
    if (replay.dataHash != dataHash && replay.dataHash != DesignerDataHashOfEveryFile(assets)) {
        err << "replay: " << name << ": recorded with other designer data (data hash "
            << HexDigest(replay.dataHash) << ", these assets " << HexDigest(dataHash) << ")\n";
        return false;
    }
    // Measured: the browser build plays the desktop's matches to the same turns and shots but
    // other final bits (its C library's sinf, cosf and atan2f round differently), so another
    // family's file is refused rather than played another way.
    if (replay.buildFamily != Engine::BuildFamily()) {
        err << "replay: " << name << ": recorded on the " << replay.buildFamily
            << " build and this is the " << Engine::BuildFamily()
            << " build; their maths libraries round differently, so it would play another way\n";
        return false;
    }
    if (replay.programVersion != ProgramVersion())
        err << "replay: " << name << ": recorded by roperumble " << replay.programVersion
            << ", this is " << ProgramVersion() << ": it may play differently\n";
    return true;
}

// Plays the file's matches in the window; returns the exit code.
class WindowReplay {
public:
    // Keeps references to the replay and the window, so both must outlive this object; the data is
    // shared.
    WindowReplay(std::shared_ptr<GameData> data, const Replay& replay, Engine::SdlPlatform& window)
        : data_(std::move(data)), replay_(replay), window_(window) {}

    // A restart plays the same index again, and quitting ends both loops. Speed and pause carry
    // over from match to match. Once a match has diverged the exit code stays 1, even if a restart
    // of it then agrees; a match left before its end is not compared at all.
    int Run() {
        for (std::size_t i = 0; i < replay_.matches.size() && !quit_; ++i) {
            index_ = i;
            do {
                restart_ = false;
                PlayMatch(replay_.matches[i]);
            } while (restart_ && !quit_);
        }
        return diverged_ ? 1 : 0;
    }

private:
    void Title() {
        std::string title = "Rope Rumble replay - match " + std::to_string(index_ + 1) + "/" +
                            std::to_string(replay_.matches.size()) + " - x" +
                            std::to_string(speed_);
        if (paused_) title += " - paused";
        if (finished_) title += " - finished";
        title += " (Space pause, 1/2/4 speed, R restart, N next, Esc quit)";
        window_.SetTitle(title);
        if (badge_) badge_->Show(speed_, paused_);
    }

    // The viewer's keys; true when the match is to end (restart, next, quit).
    bool Control(const std::vector<Engine::PlatformEvent>& events) {
        using Engine::KeyCode;
        using K = Engine::PlatformEvent::Kind;
        // The whole batch of events is read even after one that leaves. N sets no flag of its own:
        // leaving without restart_ or quit_ makes Run go on to the next match. If R and quit come
        // together, quit wins, because Run tests it as well.
        bool leave = false;
        for (const Engine::PlatformEvent& e : events) {
            if (e.kind == K::Quit) quit_ = leave = true;
            if (e.kind != K::KeyDown) continue;
            switch (e.key) {
                case KeyCode::Space:
                case KeyCode::P:
                    paused_ = !paused_;
                    Engine::Log::Info(paused_ ? "replay: paused" : "replay: resumed");
                    break;
                case KeyCode::Digit1:
                case KeyCode::Digit2:
                case KeyCode::Digit4:
                    // Works because the digit keys follow each other in KeyCode: Digit4 minus
                    // Digit0 is 4.
                    speed_ = static_cast<int>(e.key) - static_cast<int>(KeyCode::Digit0);
                    Engine::Log::Info("replay: speed x" + std::to_string(speed_));
                    break;
                case KeyCode::R:
                    restart_ = leave = true;
                    Engine::Log::Info("replay: restart");
                    break;
                case KeyCode::N:
                    leave = true;
                    break;
                case KeyCode::Escape:
                case KeyCode::Q:
                    quit_ = leave = true;
                    break;
                default:
                    break;
            }
        }
        Title();
        return leave;
    }

    void PlayMatch(const ReplayMatch& match) {
        auto owned = std::make_unique<Engine::ReplayPlatform>(match.input, &window_);
        Engine::ReplayPlatform& platform = *owned;
        const ScratchSettings scratch;
        Scenes::MatchSession session(std::move(owned));
        Engine::Application& app = session.App();
        ApplyHandOptions(match.hand);
        RestoreStoredProgress(match.settings);
        Scenes::MatchScene& scene = LoadRecordedScene(session, data_, match);
        const auto extras = WindowExtras(scene, match);
        MatchEnd end(match);
        ReplayBadge badge;
        badge_ = &badge;
        struct Forget {
            ReplayBadge*& badge;
            ~Forget() { badge = nullptr; }
        } forget{badge_};
        finished_ = false;
        Engine::Log::Info("replay: match " + std::to_string(index_ + 1) + ", level " +
                          std::to_string(match.level));
        Title();
        for (;;) {
            if (Control(platform.TakeDisplayEvents())) return;
            if (paused_ || finished_) {
                // Still: the window keeps showing the frame and listening.
                std::vector<Engine::PlatformEvent> events;
                window_.PollEvents(events);
                if (Control(events)) return;
                window_.Draw();
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
                continue;
            }
            for (int i = 0; i < speed_ && !platform.Finished() &&
                            !end.Reached(platform.FramesPlayed()) && !app.HasQuit();
                 ++i) {
                platform.SetDrawing(i + 1 == speed_ || platform.FramesPlayed() + 1 == end.Last());
                app.Frame();
                end.Played(platform.FramesPlayed(), scene);
            }
            if (platform.Finished() || end.Reached(platform.FramesPlayed()) || app.HasQuit()) {
                finished_ = true;
                const std::uint64_t digest =
                    DigestMatchState(scene.gameController.Get(), match.level);
                const bool same = digest == match.digest;
                diverged_ = diverged_ || !same;
                Engine::Log::Info("replay: match " + std::to_string(index_ + 1) +
                                  " finished, digest " + HexDigest(DigestOfMatches({digest})) +
                                  (same ? " (as recorded)"
                                        : " (recorded " + HexDigest(match.digest) +
                                              ": the replay went another way)"));
                Title();
                if (replay_.matches.size() > index_ + 1) return;  // on to the next one
            }
        }
    }

    std::shared_ptr<GameData> data_;
    const Replay& replay_;
    Engine::SdlPlatform& window_;
    std::size_t index_ = 0;
    ReplayBadge* badge_ = nullptr;  // the match's, while one plays
    int speed_ = 1;
    bool paused_ = false, finished_ = false, restart_ = false, quit_ = false, diverged_ = false;
};

int RunReplay(const CommonOptions& common, const ReplayFlags& flags) {
    Engine::SettingsStore::LeaveFilesAlone();  // the player's settings stay as they are
    ApplyCommonOptions(common);
    if (!flags.headless) ApplyLanguage(common);
    std::string error;
    const std::optional<Replay> replay = LoadReplay(flags.file, error);
    if (!replay) {
        std::cerr << "replay: " << error << "\n";
        return 2;
    }
    const std::string assets = AssetsDir(common);
    const std::optional<std::uint64_t> dataHash = DesignerDataHash(assets);
    if (!dataHash) {
        std::cerr << "replay: " << assets << ": the designer data cannot be read\n";
        return 2;
    }
    if (!CheckAgainstData(flags.file, *replay, *dataHash, assets, std::cerr)) return 2;
    const std::shared_ptr<GameData> data = LoadGameDataForPlay(assets, std::cerr);
    if (!data) return 2;
    // Screenshots (F12) of a replay go where the player's own go.
    const std::filesystem::path dataDir = Engine::SettingsStore::Current().File().parent_path();
    if (flags.headless) return RunHeadlessReplay(data, *replay, std::cout, std::cerr);

    std::string why;
    if (!Engine::SdlPlatform::DisplayAvailable(why)) {
        std::cerr << "roperumble: no display to open a window on (" << why
                  << "); `roperumble replay FILE --headless` plays it without one\n";
        return 1;
    }
    Engine::WindowOptions options;
    const glm::ivec2 screen = replay->matches.front().input.screens.empty()
                                  ? glm::ivec2{540, 960}
                                  : replay->matches.front().input.screens.front().size;
    // The recorded screen is the game's view; a window of that shape shows it as it was, no taller
    // than the game's own window (a headless recording is 1080x1920).
    const float scale = std::min(1.0f, 960.0f / static_cast<float>(std::max(screen.y, 1)));
    options.size =
        glm::clamp(glm::ivec2(glm::vec2(screen) * scale), glm::ivec2{64}, glm::ivec2{16384});
    std::unique_ptr<Engine::SdlPlatform> window = Engine::SdlPlatform::Create(options, error);
    if (!window) {
        std::cerr << "roperumble: " << error << "\n";
        return 1;
    }
    ShowGameIcon(*window);
    SaveScreenshotsInto(*window, dataDir);
    Engine::Audio::Reset();
    if (std::string audioError; auto speaker = Engine::MakeSdlAudioBackend(audioError)) {
        Engine::Audio::SetBackend(std::move(speaker));
    } else {
        Engine::Log::Warning("sound: no audio device (" + audioError + "), playing silent");
    }
    Scenes::RegisterGameSounds();
    Engine::Audio::SetMuted(flags.mute);
    const int code = WindowReplay(data, *replay, *window).Run();
    Engine::Audio::Reset();
    return code;
}

}  // namespace

std::uint64_t ReplayMatchHeadless(const std::shared_ptr<GameData>& data, const ReplayMatch& match) {
    const ScratchSettings scratch;
    Scenes::MatchSession session(std::make_unique<Engine::ReplayPlatform>(match.input));
    Engine::Application& app = session.App();
    ApplyHandOptions(match.hand);
    RestoreStoredProgress(match.settings);
    Scenes::MatchScene& scene = LoadRecordedScene(session, data, match);
    const auto extras = WindowExtras(scene, match);
    MatchEnd end(match);
    for (std::uint64_t played = 0; !end.Reached(played) && !app.HasQuit();) {
        app.Frame();
        end.Played(++played, scene);
    }
    return DigestMatchState(scene.gameController.Get(), match.level);
}

// A match that diverges does not stop the rest. The digest line on `out` is made from the digests
// just played, not the recorded ones, and is written either way, while the differences go to
// `err`, so a script can read `out` alone.
int RunHeadlessReplay(const std::shared_ptr<GameData>& data, const Replay& replay,
                      std::ostream& out, std::ostream& err) {
    std::vector<std::uint64_t> digests;
    int code = 0;
    for (std::size_t i = 0; i < replay.matches.size(); ++i) {
        const ReplayMatch& match = replay.matches[i];
        digests.push_back(ReplayMatchHeadless(data, match));
        if (digests.back() != match.digest) {
            err << "replay: match " << i + 1 << " played to digest " << HexDigest(digests.back())
                << ", recorded " << HexDigest(match.digest) << ": the replay went another way\n";
            code = 1;
        }
    }
    out << "digest: " << HexDigest(DigestOfMatches(digests)) << '\n';
    return code;
}

void AddReplayCommand(CLI::App& cli, CommonOptions& common, CommandAction& action) {
    auto flags = std::make_shared<ReplayFlags>();
    CLI::App* replay = cli.add_subcommand(
        "replay", "Play a replay file again: in the window, or --headless printing its digest");
    replay->add_option("FILE", flags->file, "The replay file (play --record, sim --record)")
        ->required();
    replay->add_flag("--headless", flags->headless,
                     "No window: play it through and print `digest: X`, as sim --digest does");
    replay->add_flag("--mute", flags->mute, "The window replay without sound");
    AddLanguageOption(*replay, common);
    AddCommonOptions(*replay, common);
    replay->callback([&action, &common, flags] {
        action = [&common, flags] { return RunReplay(common, *flags); };
    });
}

}  // namespace App
