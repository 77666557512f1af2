// The game in a real window (under Xvfb in CI), driven by real X input through xdotool: the
// program's log lines tell when the level is built, the turn is the player's and a throw left
// with which force. Every wait has a deadline, so a broken window fails instead of hanging.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <glm/vec2.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <thread>

#include "engine/render/pixel_image.h"
#include "scenes/sprite_art.h"
#include "scenes/title_screens.h"
#include "support/png_decode.h"
#include "support/run_program.h"
#include "support/temp_dir.h"
#include "support/text_tools.h"
#include "ui/title_panel.h"
#include "window/level_screen.h"
#include "window/window_close.h"
#include "window/window_icon_property.h"

namespace {

using TestSupport::Shell;
using TestSupport::Slurp;

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

class WindowGame : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display (scripts/test.sh gives one)";
        if (Shell("command -v xdotool").empty()) GTEST_SKIP() << "xdotool is not installed";
    }
    void TearDown() override {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }

    // `play` by default; another command of the window names its first log line and its title.
    void Launch(const std::string& args, const std::string& what = "play",
                const std::string& ready = "play: level",
                const std::string& title = "^Rope Rumble$") {
        log_ = dir_.Path() / (what + "_log.txt");
        window_.clear();
        const std::string command = TestSupport::RoperumblePath() + " " + what + " --data-dir '" +
                                    dir_.Path().string() + "' --mute " + args + " 2>'" +
                                    log_.string() + "' >/dev/null";
        pid_ = fork();
        if (pid_ == 0) {
            execl("/bin/sh", "sh", "-c", ("exec " + command).c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        ASSERT_GT(pid_, 0);
        ASSERT_TRUE(WaitFor(ready, 30s)) << Slurp(log_);
        // Ours by its process id: another program's window on the display is never taken.
        const auto end = Clock::now() + 20s;
        while (window_.empty() && Clock::now() < end) {
            std::istringstream ids(Shell("xdotool search --name '" + title + "'"));
            for (std::string id; ids >> id;)
                if (Shell("xdotool getwindowpid " + id) == std::to_string(pid_)) window_ = id;
            if (window_.empty()) std::this_thread::sleep_for(100ms);
        }
        ASSERT_FALSE(window_.empty())
            << "no window of process " << pid_
            << "; windows named so: " << Shell("xdotool search --name 'Rope Rumble'") << "\n"
            << Log();
        // Keys go to the window under the pointer when no window manager runs.
        Xdo("mousemove --window " + window_ + " 20 20");
    }

    void Xdo(const std::string& args) { Shell("xdotool " + args); }
    void Press(const std::string& key) {
        Xdo("key " + key);
        std::this_thread::sleep_for(150ms);
    }

    // Waits until the log holds `text` `times` times; the log so far is in log().
    bool WaitFor(const std::string& text, std::chrono::seconds limit, int times = 1) {
        const auto end = Clock::now() + limit;
        while (Clock::now() < end) {
            if (Count(text) >= times) return true;
            std::this_thread::sleep_for(50ms);
        }
        return false;
    }
    int Count(const std::string& text) {
        const std::string s = Slurp(log_);
        int n = 0;
        for (auto at = s.find(text); at != std::string::npos; at = s.find(text, at + 1)) ++n;
        return n;
    }
    std::string Log() { return Slurp(log_); }

    // A press in the window's middle, a pull of (dx, dy) window points in steps, a release.
    void DragInWindow(int dx, int dy) {
        const std::string geometry = Shell("xdotool getwindowgeometry " + window_);
        std::smatch m;
        ASSERT_TRUE(std::regex_search(geometry, m, std::regex(R"(Geometry: (\d+)x(\d+))")));
        const int cx = std::stoi(m[1]) / 2, cy = std::stoi(m[2]) / 2;
        Xdo("mousemove --window " + window_ + " " + std::to_string(cx) + " " + std::to_string(cy));
        Xdo("mousedown 1");
        std::this_thread::sleep_for(100ms);
        for (int i = 1; i <= 6; ++i) {
            Xdo("mousemove --window " + window_ + " " + std::to_string(cx + dx * i / 6) + " " +
                std::to_string(cy + dy * i / 6));
            std::this_thread::sleep_for(50ms);
        }
        Xdo("mouseup 1");
    }

    // A click at a point of the 1080x1920 canvas (centre origin, y up), in a window of any size.
    void ClickOnCanvas(float canvasX, float canvasY) {
        const std::string geometry = Shell("xdotool getwindowgeometry " + window_);
        std::smatch m;
        ASSERT_TRUE(std::regex_search(geometry, m, std::regex(R"(Geometry: (\d+)x(\d+))")));
        const float scale = std::stof(m[2]) / 1920.0f;
        const int x = static_cast<int>(std::stoi(m[1]) / 2 + canvasX * scale);
        const int y = static_cast<int>(std::stoi(m[2]) / 2 - canvasY * scale);
        Xdo("mousemove --window " + window_ + " " + std::to_string(x) + " " + std::to_string(y));
        std::this_thread::sleep_for(100ms);
        Xdo("mousedown 1");
        std::this_thread::sleep_for(100ms);
        Xdo("mouseup 1");
    }

    // The force of the n-th player throw in the log (1 = first).
    glm::vec2 ShotForce(int n) {
        const std::string s = Log();
        std::regex shot(R"(play: player shot, force (-?[\d.]+) (-?[\d.]+))");
        int i = 0;
        for (auto it = std::sregex_iterator(s.begin(), s.end(), shot); it != std::sregex_iterator();
             ++it)
            if (++i == n) return {std::stof((*it)[1]), std::stof((*it)[2])};
        return {0.0f, 0.0f};
    }

    void CloseLikeAWindowManager() { ASSERT_TRUE(SendWindowClose(std::stoul(window_))); }
    // Waits for the exit; the exit code, or -1 after `limit`.
    int WaitExit(std::chrono::milliseconds limit, std::chrono::milliseconds& took) {
        const auto start = Clock::now();
        while (Clock::now() - start < limit) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            std::this_thread::sleep_for(10ms);
        }
        return -1;
    }

    // Sends `signal` and waits for the exit; the exit code, or -1 after `limit`.
    int StopWith(int signal, std::chrono::milliseconds limit, std::chrono::milliseconds& took) {
        kill(pid_, signal);
        return WaitExit(limit, took);
    }

    TestSupport::TempDir dir_;
    std::filesystem::path log_;
    std::string window_;
    pid_t pid_ = -1;
};

TEST_F(WindowGame, SpaceFightsADragThrowsWithItsForceAndRestartInFlightPlaysOnAnew) {
    ASSERT_NO_FATAL_FAILURE(Launch("--size 270x480 --level 1 --seed 5 --trace '" +
                                   (dir_.Path() / "trace.jsonl").string() + "'"));
    Press("space");  // the fight button
    ASSERT_TRUE(WaitFor("play: player's turn", 20s)) << Log();

    // Pulled left and down: the throw goes right and up, in the pull's proportions.
    DragInWindow(-48, 36);
    ASSERT_TRUE(WaitFor("play: player shot", 10s)) << Log();
    const glm::vec2 f = ShotForce(1);
    EXPECT_GT(f.x, 0.0f);
    EXPECT_GT(f.y, 0.0f);
    EXPECT_NEAR(f.x / f.y, 48.0f / 36.0f, 0.08f) << f.x << " " << f.y;

    // Esc while it flies, then Restart level: the same level again, before its battle.
    Press("Escape");
    Press("Down");
    Press("Return");
    ASSERT_TRUE(WaitFor("play: level 1 ready", 10s, 2)) << Log();
    Press("space");
    ASSERT_TRUE(WaitFor("play: player's turn", 20s, 2)) << Log();
    EXPECT_EQ(Count("play: player shot"), 1) << "the old throw left nothing behind";
    DragInWindow(-30, 40);
    ASSERT_TRUE(WaitFor("play: player shot", 10s, 2)) << Log();
    const glm::vec2 again = ShotForce(2);
    EXPECT_NEAR(again.x / again.y, 30.0f / 40.0f, 0.08f) << again.x << " " << again.y;

    // The trace tells the same: the player's two throws, with the drags' forces.
    std::chrono::milliseconds took{0};
    ASSERT_EQ(StopWith(SIGTERM, 3000ms, took), 0) << Log();
    std::vector<glm::vec2> traced;
    std::istringstream lines(Slurp(dir_.Path() / "trace.jsonl"));
    const std::regex fx(R"("fx":(-?[0-9.eE+-]+))"), fy(R"("fy":(-?[0-9.eE+-]+))");
    for (std::string line; std::getline(lines, line);) {
        std::smatch x, y;
        if (line.find(R"("ev":"shot")") == std::string::npos ||
            line.find(R"("side":"Player")") == std::string::npos)
            continue;
        ASSERT_TRUE(std::regex_search(line, x, fx) && std::regex_search(line, y, fy)) << line;
        traced.push_back({std::stof(x[1]), std::stof(y[1])});
    }
    ASSERT_EQ(traced.size(), 2u) << Slurp(dir_.Path() / "trace.jsonl");
    EXPECT_NEAR(traced[0].x, f.x, 1e-3f);
    EXPECT_NEAR(traced[0].y, f.y, 1e-3f);
    EXPECT_NEAR(traced[1].x, again.x, 1e-3f);
    EXPECT_NEAR(traced[1].y, again.y, 1e-3f);
}

// SDL's disk driver writes what a sound card would play to a file, so the file shows whether
// the game opened a card. Muted, it opens none until M turns the sound on; the log lines come
// plain, without their colour tags, when they go to a file.
TEST_F(WindowGame, AMutedGameOpensNoSoundCardUntilSoundIsTurnedOn) {
    const auto card = dir_.Path() / "card.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", card.c_str(), 1);
    Launch("--size 270x480 --level 1 --verbose");
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
    ASSERT_TRUE(WaitFor("play: level 1 ready", 20s)) << Log();
    EXPECT_FALSE(std::filesystem::exists(card));
    EXPECT_EQ(Count("sound"), 0) << Log();
    EXPECT_EQ(Count("<color="), 0) << Log();
    EXPECT_EQ(Count("\n1\n"), 1) << "the level's index line, plain: " << Log();
    Press("m");
    const auto end = Clock::now() + 10s;
    while (!std::filesystem::exists(card) && Clock::now() < end) std::this_thread::sleep_for(50ms);
    EXPECT_TRUE(std::filesystem::exists(card)) << "the sound on opens the card: " << Log();
}

// No sound card to be had (a device name nothing answers to): one line says so, not the sound
// library's own complaints.
TEST_F(WindowGame, NoSoundCardIsOneLine) {
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    setenv("AUDIODEV", "rr-no-such-card", 1);
    Launch("--size 270x480 --level 1");
    Press("m");  // sound on: now the card is looked for
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("AUDIODEV");
    ASSERT_TRUE(WaitFor("sound: no audio device", 10s)) << Log();
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(Count("sound"), 1) << Log();
    EXPECT_EQ(Count("ALSA lib"), 0) << Log();
}

// A settings file that is a FIFO, or holds a value nested 100,000 deep, stops neither the start
// (the read would wait for a writer for ever) nor the save at quit (printing it again would
// recurse past the stack): it is moved aside, and the level number is saved anew.
TEST_F(WindowGame, ASettingsFifoOrADeepValueStopsNeitherTheStartNorTheSave) {
    const auto settings = dir_.Path() / "settings.json";
    struct Case {
        const char* name;
        std::function<void()> make;
    };
    const Case cases[] = {
        {"FIFO", [&] { ASSERT_EQ(::mkfifo(settings.c_str(), 0600), 0); }},
        {"100,000 deep",
         [&] {
             std::ofstream(settings) << "{\"g_l\": 2, \"deep\": " << std::string(100000, '[')
                                     << std::string(100000, ']') << "}";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(settings);
        c.make();
        window_.clear();
        ASSERT_NO_FATAL_FAILURE(Launch("--size 270x480 --level 4"));
        EXPECT_EQ(Count("settings.json: "), 1) << Log();
        std::chrono::milliseconds took{0};
        ASSERT_EQ(StopWith(SIGTERM, 5000ms, took), 0) << Log();
        ASSERT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(settings)));
        EXPECT_NE(Slurp(settings).find("\"g_l\": 4"), std::string::npos) << Slurp(settings);
    }
}

TEST_F(WindowGame, LosingTheFocusPausesAndTheMenuStaysUntilResumed) {
    // The game's own pause lines reach the terminal with --verbose only.
    ASSERT_NO_FATAL_FAILURE(Launch("--size 270x480 --level 1 --verbose"));
    ASSERT_TRUE(SetKeyboardFocus(std::stoul(window_)));
    ASSERT_TRUE(SetKeyboardFocus(0));
    ASSERT_TRUE(WaitFor("play: paused", 10s)) << Log();
    EXPECT_TRUE(WaitFor("---------------OnApplicationPause = True", 5s)) << "the level is saved";
    ASSERT_TRUE(SetKeyboardFocus(std::stoul(window_)));
    ASSERT_TRUE(WaitFor("---------------OnApplicationPause = False", 10s)) << Log();
    EXPECT_EQ(Count("play: resumed"), 0) << "coming back shows the menu until the player resumes";
    Press("Escape");
    EXPECT_TRUE(WaitFor("play: resumed", 10s)) << Log();
}

TEST_F(WindowGame, F11GoesFullscreenAndBackAndF12SavesTheFrameIntoTheDataDir) {
    ASSERT_NO_FATAL_FAILURE(Launch("--size 270x480 --level 1"));
    const std::string display = Shell("xdotool getdisplaygeometry");  // "1280 1024"
    const std::string screen =
        display.substr(0, display.find(' ')) + "x" + display.substr(display.find(' ') + 1);
    Press("F11");
    ASSERT_TRUE(WaitFor(" in " + screen, 10s)) << Log();
    // The X window itself covers the display, window manager or none, so nothing is cropped.
    EXPECT_NE(Shell("xdotool getwindowgeometry " + window_).find("Geometry: " + screen),
              std::string::npos)
        << Shell("xdotool getwindowgeometry " + window_);
    Press("F11");
    ASSERT_TRUE(WaitFor("play: view 270x480 in 270x480", 10s, 2)) << Log();
    EXPECT_NE(Shell("xdotool getwindowgeometry " + window_).find("Geometry: 270x480"),
              std::string::npos);

    Press("F12");
    ASSERT_TRUE(WaitFor("screenshot: ", 10s)) << Log();
    std::smatch m;
    const std::string log = Log();
    ASSERT_TRUE(std::regex_search(log, m, std::regex(R"(screenshot: (\S+\.png))")));
    const std::filesystem::path picture = m[1].str();
    EXPECT_EQ(picture.parent_path(), dir_.Path());
    int w = 0, h = 0;
    const std::vector<std::uint8_t> rgba = TestSupport::ReadPngFile(picture, w, h);
    EXPECT_EQ(w, 270);
    EXPECT_EQ(h, 480);
    ExpectTheLevelsScreen(rgba, w, h);
}

// A window asked larger than the display opens fitted to it, in the shape asked.
TEST_F(WindowGame, ASizeLargerThanTheDisplayIsFittedToIt) {
    ASSERT_NO_FATAL_FAILURE(Launch("--size 3000x6000 --level 1"));
    std::istringstream display(Shell("xdotool getdisplaygeometry"));
    int dw = 0, dh = 0;
    display >> dw >> dh;
    const std::string geometry = Shell("xdotool getwindowgeometry " + window_);
    std::smatch m;
    ASSERT_TRUE(std::regex_search(geometry, m, std::regex(R"(Geometry: (\d+)x(\d+))")));
    const int w = std::stoi(m[1]), h = std::stoi(m[2]);
    EXPECT_LE(w, dw);
    EXPECT_LE(h, dh);
    EXPECT_TRUE(w == dw || h == dh) << geometry;
    EXPECT_NEAR(static_cast<double>(w) / h, 0.5, 0.01);
    EXPECT_EQ(Count("is larger than the display's"), 1) << Log();
}

// A window at least as wide as 9:16 is the view; a taller one shows a 9:16 view across its
// width.
TEST_F(WindowGame, ResizingFitsTheViewToTheWindowsShape) {
    ASSERT_NO_FATAL_FAILURE(Launch("--size 360x640"));
    const struct { int w, h; } sizes[] = {{800, 400}, {300, 900}, {500, 500}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(std::to_string(sizes[i].w) + "x" + std::to_string(sizes[i].h));
        Xdo("windowsize " + window_ + " " + std::to_string(sizes[i].w) + " " +
            std::to_string(sizes[i].h));
        ASSERT_TRUE(WaitFor("play: view", 10s, i + 2)) << Log();
    }
    const std::string s = Log();
    std::regex view(R"(play: view (\d+)x(\d+) in (\d+)x(\d+))");
    int seen = 0;
    for (auto it = std::sregex_iterator(s.begin(), s.end(), view); it != std::sregex_iterator();
         ++it, ++seen) {
        const int w = std::stoi((*it)[1]), h = std::stoi((*it)[2]);
        const int dw = std::stoi((*it)[3]), dh = std::stoi((*it)[4]);
        SCOPED_TRACE((*it)[0].str());
        EXPECT_EQ(w, dw) << "the view spans the window's width";
        if (dw * 16 >= dh * 9) {
            EXPECT_EQ(h, dh) << "and, as wide as 9:16 or wider, its height";
        } else {
            EXPECT_NEAR(static_cast<double>(w) / h, 9.0 / 16.0, 1.0 / h + 1e-9);
            EXPECT_LE(h, dh);
        }
    }
    EXPECT_EQ(seen, 4);
}

TEST_F(WindowGame, ClosingSigtermAndSigintQuitWithinASecondAndSaveTheLevelNumber) {
    const struct {
        const char* how;
        int signal;  // 0: the window's close button
        const char* level;
    } ways[] = {{"close button", 0, "3"}, {"SIGTERM", SIGTERM, "4"}, {"SIGINT", SIGINT, "6"}};
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        const std::string level = way.level;
        ASSERT_NO_FATAL_FAILURE(Launch("--verbose --level " + level));
        ASSERT_TRUE(WaitFor("play: level " + level + " ready", 20s)) << Log();
        std::this_thread::sleep_for(500ms);  // playing, past the start-up
        std::chrono::milliseconds took{0};
        if (way.signal == 0) {
            CloseLikeAWindowManager();
            EXPECT_EQ(WaitExit(3000ms, took), 0) << Log();
        } else {
            EXPECT_EQ(StopWith(way.signal, 3000ms, took), 0) << Log();
        }
        EXPECT_LT(took.count(), 1000);
        EXPECT_NE(Log().find("---------------OnApplicationQuit"), std::string::npos);
        const std::string settings = Slurp(dir_.Path() / "settings.json");
        EXPECT_NE(settings.find("\"g_l\": " + level), std::string::npos) << settings;
    }
}

// The title screen by keys and by the mouse: to the level grid and back to the title, to the
// grid again and level 2 picked, whose fight then starts. Mouse positions are the canvas
// layout's, through the 540x960 window (half the canvas).
TEST_F(WindowGame, TheTitleScreenWalksByKeysAndMouseToLevelTwoAndBack) {
    for (const bool mouse : {false, true}) {
        SCOPED_TRACE(mouse ? "mouse" : "keys");
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
            pid_ = -1;
            window_.clear();
            std::filesystem::remove(log_);  // the next run's log starts empty
        }
        std::ofstream(dir_.Path() / "settings.json", std::ios::trunc)
            << R"({"g_l": 1, "g_l_max": 3})";
        ASSERT_NO_FATAL_FAILURE(Launch("--size 540x960"));
        ASSERT_TRUE(WaitFor("screen: title", 10s)) << Log();
        const auto click = [&](float canvasX, float canvasY) { ClickOnCanvas(canvasX, canvasY); };
        const auto toGrid = [&] {
            if (mouse) {
                click(0.0f, Scenes::kTitleEntryY[TitlePanel::Levels]);
            } else {
                Press("Down");
                Press("Return");
            }
        };
        toGrid();
        ASSERT_TRUE(WaitFor("screen: levels, 3 reached", 10s)) << Log();
        std::this_thread::sleep_for(500ms);  // its fade in
        if (mouse) {
            click(0.0f, Scenes::kGridButtonsY);  // BACK
        } else {
            Press("Escape");
        }
        ASSERT_TRUE(WaitFor("screen: title", 10s, 2)) << Log();
        std::this_thread::sleep_for(500ms);
        toGrid();
        ASSERT_TRUE(WaitFor("screen: levels", 10s, 2)) << Log();
        std::this_thread::sleep_for(500ms);
        if (mouse) {
            click(Scenes::kTileColumnX[1], Scenes::kTileRowY[0]);
        } else {
            Press("Right");  // from level 1, where the grid opens
            Press("Return");
        }
        ASSERT_TRUE(WaitFor("screen: pre-battle, level 2", 10s)) << Log();
        ASSERT_TRUE(WaitFor("play: level 2 ready", 10s)) << Log();
    }

    Press("space");  // FIGHT, on the pre-battle screen of level 2
    ASSERT_TRUE(WaitFor("play: player's turn", 20s)) << Log();
    std::chrono::milliseconds took{0};
    ASSERT_EQ(StopWith(SIGTERM, 3000ms, took), 0) << Log();
    const std::string settings = Slurp(dir_.Path() / "settings.json");
    EXPECT_NE(settings.find("\"g_l\": 2"), std::string::npos) << settings;
}

// The settings screen walked by keys from the title; what was chosen is in force at the next
// start.
TEST_F(WindowGame, TheSettingsWalkByKeysAndSurviveARestart) {
    std::ofstream(dir_.Path() / "settings.json") << R"({"g_l": 2, "g_l_lesson": 1})";
    ASSERT_NO_FATAL_FAILURE(Launch("--size 540x960"));
    ASSERT_TRUE(WaitFor("play: settings: effects volume 100%, text size 100%, team marks colour, "
                        "fullscreen off",
                        10s))
        << Log();
    ASSERT_TRUE(WaitFor("screen: title", 10s)) << Log();
    for (int i = 0; i < TitlePanel::Settings; ++i) Press("Down");
    Press("Return");
    ASSERT_TRUE(WaitFor("screen: settings", 10s)) << Log();
    std::this_thread::sleep_for(400ms);  // its fade in
    Press("Return");  // the volume: from 100 % round to 0
    Press("Down");
    Press("Return");  // the text: 125 %
    Press("Down");
    Press("Return");  // team shapes
    Press("Escape");
    ASSERT_TRUE(WaitFor("screen: title", 10s, 2)) << Log();
    std::chrono::milliseconds took{0};
    ASSERT_EQ(StopWith(SIGTERM, 3000ms, took), 0) << Log();

    std::filesystem::remove(log_);
    ASSERT_NO_FATAL_FAILURE(Launch("--size 540x960"));
    EXPECT_TRUE(WaitFor("play: settings: effects volume 0%, text size 125%, team marks shapes, "
                        "fullscreen off",
                        10s))
        << Log();
    EXPECT_TRUE(WaitFor("play: level 2 ready", 10s)) << "the progress beside them kept" << Log();
}

// One stray key press must not fire an enemy attack in a player's turn: the debug key A works
// only when asked for.
TEST_F(WindowGame, TheDebugKeyAStartsAnEnemyAttackOnlyWithDebugKeys) {
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on ? "--debug-keys" : "no --debug-keys");
        const std::filesystem::path trace = dir_.Path() / (on ? "on.jsonl" : "off.jsonl");
        window_.clear();
        ASSERT_NO_FATAL_FAILURE(Launch(std::string("--size 270x480 --level 1 --seed 5 ") +
                                       (on ? "--debug-keys " : "") + "--trace '" + trace.string() +
                                       "'"));
        Press("space");
        ASSERT_TRUE(WaitFor("play: player's turn", 20s)) << Log();
        Press("a");
        std::this_thread::sleep_for(3500ms);  // the attack throws 2.3 s after it starts
        std::chrono::milliseconds took{0};
        ASSERT_EQ(StopWith(SIGTERM, 3000ms, took), 0) << Log();
        const std::string lines = Slurp(trace);
        int shots = 0;
        for (auto at = lines.find(R"("ev":"shot")"); at != std::string::npos;
             at = lines.find(R"("ev":"shot")", at + 1))
            ++shots;
        EXPECT_EQ(shots, on ? 1 : 0) << lines;
    }
}

// The campaign as a player meets it in the window: the grid's stars, the campaign's end, the
// first-play lesson and two players on one screen.
class WindowCampaign : public WindowGame {
protected:
    void Settings(const std::string& json) {
        std::ofstream(dir_.Path() / "settings.json", std::ios::trunc) << json;
    }
    std::string Stored() { return Slurp(dir_.Path() / "settings.json"); }
    // F12, and the picture it saved (the n-th of the run).
    std::vector<std::uint8_t> Screenshot(int n, int& w, int& h) {
        Press("F12");
        EXPECT_TRUE(WaitFor("screenshot: ", 10s, n)) << Log();
        const std::string log = Log();
        std::regex saved(R"(screenshot: (\S+\.png))");
        std::string path;
        int i = 0;
        for (auto it = std::sregex_iterator(log.begin(), log.end(), saved);
             it != std::sregex_iterator(); ++it)
            if (++i == n) path = (*it)[1];
        return TestSupport::ReadPngFile(path, w, h);
    }
    // The pixel at a point of the 1080x1920 canvas (centre origin, y up).
    static TestSupport::Rgba OnCanvas(const std::vector<std::uint8_t>& rgba, int w, int h, float x,
                                      float y) {
        return TestSupport::PixelAt(rgba, w, h, 0.5f + x / 1080.0f, 0.5f - y / 1920.0f);
    }
};

TEST_F(WindowCampaign, TheLevelGridShowsEachLevelsBestStars) {
    Settings(R"({"g_l": 3, "g_l_max": 5, "g_l_stars_1": 3, "g_l_stars_2": 1, "g_l_lesson": 1})");
    ASSERT_NO_FATAL_FAILURE(Launch("--size 540x960"));
    ASSERT_TRUE(WaitFor("screen: title", 10s)) << Log();
    Press("Down");
    Press("Return");
    ASSERT_TRUE(WaitFor("screen: levels, 5 reached, 4 stars", 10s)) << Log();
    std::this_thread::sleep_for(1500ms);  // its fade in, the stars risen
    int w = 0, h = 0;
    const std::vector<std::uint8_t> rgba = Screenshot(1, w, h);
    ASSERT_EQ(w, 540);
    struct Case {
        int tile, star;
        bool lit;
    };
    for (const Case c : {Case{0, 0, true}, Case{0, 2, true}, Case{1, 0, true}, Case{1, 1, false},
                         Case{4, 2, false}}) {
        SCOPED_TRACE("level " + std::to_string(c.tile + 1) + " star " + std::to_string(c.star + 1));
        // The tile's stars sit 52 canvas units apart, 58 below its middle (title_screens.cpp).
        const TestSupport::Rgba p =
            OnCanvas(rgba, w, h, Scenes::kTileColumnX[c.tile % 4] - 52.0f + 52.0f * c.star,
                     Scenes::kTileRowY[c.tile / 4] - 58.0f);
        if (c.lit) {
            EXPECT_TRUE(p.r > 200 && p.g > 150 && p.b < 180) << p.r << " " << p.g << " " << p.b;
        } else {
            EXPECT_TRUE(p.r < 140 && p.b >= p.r) << p.r << " " << p.g << " " << p.b;
        }
    }
}

// With a campaign of one level (a copy of the data), the bot's first win of it is the end: the
// panel stands over the next level until PLAY ON, and play goes on at level 2.
TEST_F(WindowCampaign, TheFirstWinOfTheLastLevelEndsTheCampaignAndPlayGoesOn) {
    namespace fs = std::filesystem;
    const fs::path assets = dir_.Path() / "assets";
    fs::copy(fs::path(RR_SOURCE_DIR) / "assets", assets, fs::copy_options::recursive);
    const std::string game = Slurp(assets / "GameData.json");
    std::ofstream(assets / "GameData.json", std::ios::trunc) << std::regex_replace(
        game, std::regex(R"("levelDatas": \[[^\]]*\])"), R"("levelDatas": ["levels/Level01"])");
    Settings(R"({"g_l_lesson": 1})");
    ASSERT_NO_FATAL_FAILURE(
        Launch("--autoplay --level 1 --seed 3 --size 270x480 --assets '" + assets.string() + "'"));
    ASSERT_TRUE(WaitFor("screen: campaign complete", 240s)) << Log();
    ASSERT_TRUE(WaitFor("screen: campaign played on", 20s)) << Log();
    ASSERT_TRUE(WaitFor("play: player's turn", 30s, 2)) << Log();
    const std::string log = Log();
    const auto ended = log.find("screen: campaign complete");
    EXPECT_EQ(log.find("play: player's turn", ended),
              log.find("play: player's turn", log.find("campaign played on")))
        << "no fight under the panel";
    EXPECT_NE(Stored().find("\"g_l_stars_1\""), std::string::npos) << Stored();
    EXPECT_NE(Stored().find("\"g_l\": 2"), std::string::npos) << Stored();
}

TEST_F(WindowCampaign, TheLessonShowsOnTheFirstTurnOnceSkipEndsItAndLessonShowsItAgain) {
    ASSERT_NO_FATAL_FAILURE(Launch("--size 540x960 --level 1"));
    Press("space");
    ASSERT_TRUE(WaitFor("screen: lesson", 20s)) << Log();
    std::this_thread::sleep_for(1200ms);  // the hand part way through its drag
    int w = 0, h = 0;
    const std::vector<std::uint8_t> rgba = Screenshot(1, w, h);
    // The formations dimmed above, the throwing area clear below (challenge_panels.cpp).
    const TestSupport::Rgba dim = OnCanvas(rgba, w, h, 480.0f, 420.0f);
    const TestSupport::Rgba clear = OnCanvas(rgba, w, h, 480.0f, -700.0f);
    EXPECT_LT(dim.r + dim.g + dim.b, clear.r + clear.g + clear.b);
    ClickOnCanvas(350.0f, 150.0f);  // SKIP, above the caption's right end
    ASSERT_TRUE(WaitFor("screen: lesson done", 10s)) << Log();
    std::this_thread::sleep_for(2500ms);
    EXPECT_EQ(Log().find("play: player shot"), std::string::npos) << "the press on SKIP threw";
    std::chrono::milliseconds took{0};
    ASSERT_EQ(StopWith(SIGTERM, 3000ms, took), 0) << Log();
    EXPECT_NE(Stored().find("\"g_l_lesson\": 1"), std::string::npos) << Stored();

    for (const bool again : {false, true}) {
        SCOPED_TRACE(again ? "--lesson" : "seen");
        std::filesystem::remove(log_);
        ASSERT_NO_FATAL_FAILURE(
            Launch(std::string("--size 270x480 --level 1") + (again ? " --lesson" : "")));
        Press("space");
        ASSERT_TRUE(WaitFor("play: player's turn", 20s)) << Log();
        std::this_thread::sleep_for(500ms);
        EXPECT_EQ(Count("screen: lesson"), again ? 1 : 0) << Log();
        ASSERT_EQ(StopWith(SIGTERM, 3000ms, took), 0) << Log();
    }
}

// 2 PLAYERS on the title: the first player throws the player's side, the second the enemy's by
// hand (its shot carries a force, no target), and no result is kept.
TEST_F(WindowCampaign, ATwoPlayerMatchIsThrownByHandOnBothSides) {
    Settings(R"({"g_l": 1, "g_l_lesson": 1})");
    const std::filesystem::path trace = dir_.Path() / "trace.jsonl";
    ASSERT_NO_FATAL_FAILURE(Launch("--size 540x960 --trace '" + trace.string() + "'"));
    ASSERT_TRUE(WaitFor("screen: title", 10s)) << Log();
    ClickOnCanvas(0.0f, Scenes::kTitleEntryY[TitlePanel::TwoPlayers]);
    ASSERT_TRUE(WaitFor("screen: pre-battle, 2 players, level 1", 10s)) << Log();
    std::this_thread::sleep_for(500ms);
    Press("space");
    ASSERT_TRUE(WaitFor("play: player's turn", 20s)) << Log();
    DragInWindow(-48, 36);
    ASSERT_TRUE(WaitFor("play: player shot", 10s)) << Log();
    const auto enemyTurn = [&] {
        return Slurp(trace).find(R"("ev":"turn","turn":"Enemy")") != std::string::npos;
    };
    const auto end = Clock::now() + 20s;
    while (!enemyTurn() && Clock::now() < end) std::this_thread::sleep_for(100ms);
    ASSERT_TRUE(enemyTurn()) << Slurp(trace);
    std::this_thread::sleep_for(3500ms);  // past the enemy attack's 2.3 s: it stays off
    EXPECT_EQ(Slurp(trace).find(R"("side":"Enemy")"), std::string::npos) << Slurp(trace);
    DragInWindow(48, 36);
    const auto handThrown = [&] {
        return std::regex_search(Slurp(trace), std::regex(R"("side":"Enemy",[^\n]*"fx")"));
    };
    const auto thrown = Clock::now() + 10s;
    while (!handThrown() && Clock::now() < thrown) std::this_thread::sleep_for(100ms);
    EXPECT_TRUE(handThrown()) << Slurp(trace);
    std::chrono::milliseconds took{0};
    ASSERT_EQ(StopWith(SIGTERM, 3000ms, took), 0) << Log();
    EXPECT_EQ(Stored().find("g_l_result"), std::string::npos) << Stored();
}

}  // namespace

TEST_F(WindowGame, ARecordedMatchReplaysToItsDigestHeadlessAndInTheWindowAtEverySpeed) {
    const std::filesystem::path file = dir_.Path() / "match.replay";
    ASSERT_NO_FATAL_FAILURE(Launch("--size 270x480 --level 2 --record '" + file.string() + "'"));
    Press("space");
    ASSERT_TRUE(WaitFor("play: player's turn", 20s)) << Log();
    DragInWindow(-48, 36);
    ASSERT_TRUE(WaitFor("play: player shot", 10s)) << Log();
    std::this_thread::sleep_for(1500ms);  // the throw lands while the clock runs as it likes
    std::chrono::milliseconds took{0};
    CloseLikeAWindowManager();
    ASSERT_EQ(WaitExit(5000ms, took), 0) << Log();
    std::smatch m;
    const std::string played = Log();
    ASSERT_TRUE(std::regex_search(
        played, m, std::regex(R"(replay: \S+ \((\d+) frames, digest ([0-9a-f]{16})\))")))
        << played;
    const std::string digest = m[2];
    EXPECT_EQ(Slurp(dir_.Path() / "last.replay"), Slurp(file)) << "the last match is kept too";
    const std::string settings = Slurp(dir_.Path() / "settings.json");

    const auto headless = TestSupport::RunRoperumble("replay '" + file.string() + "' --headless");
    ASSERT_EQ(headless.exitCode, 0) << headless.err;
    EXPECT_EQ(headless.out, "digest: " + digest + "\n");

    // In the window: fast, paused, resumed, started again, then at twice the speed to the end.
    ASSERT_NO_FATAL_FAILURE(
        Launch("'" + file.string() + "'", "replay", "replay: match 1", "^Rope Rumble replay"));
    Press("4");
    ASSERT_TRUE(WaitFor("replay: speed x4", 5s)) << Log();
    Press("space");
    ASSERT_TRUE(WaitFor("replay: paused", 5s)) << Log();
    Press("space");
    Press("r");
    ASSERT_TRUE(WaitFor("replay: match 1", 5s, 2)) << Log();
    Press("2");
    ASSERT_TRUE(WaitFor("replay: match 1 finished, digest " + digest + " (as recorded)", 60s))
        << Log();
    EXPECT_EQ(Count("finished"), 1) << "the restart ended the first run before its end";
    Press("Escape");
    ASSERT_EQ(WaitExit(5000ms, took), 0) << Log();
    EXPECT_EQ(Slurp(dir_.Path() / "settings.json"), settings)
        << "a replay plays the recorded quit, yet the player's progress stays as it was";
}

// The clicks on the title screen are part of the recording: its replay builds the same screens
// for them to land on, so the grid's BACK is not taken for the FIGHT button that sits there.
TEST_F(WindowGame, AMatchRecordedFromTheTitleScreenReplaysToItsDigest) {
    std::ofstream(dir_.Path() / "settings.json", std::ios::trunc) << R"({"g_l": 1, "g_l_max": 3})";
    const std::filesystem::path file = dir_.Path() / "title.replay";
    ASSERT_NO_FATAL_FAILURE(Launch("--size 540x960 --record '" + file.string() + "'"));
    ASSERT_TRUE(WaitFor("screen: title", 10s)) << Log();
    ClickOnCanvas(0.0f, Scenes::kTitleEntryY[TitlePanel::Levels]);
    ASSERT_TRUE(WaitFor("screen: levels, 3 reached", 10s)) << Log();
    std::this_thread::sleep_for(500ms);           // its fade in
    ClickOnCanvas(0.0f, Scenes::kGridButtonsY);  // BACK
    ASSERT_TRUE(WaitFor("screen: title", 10s, 2)) << Log();
    std::this_thread::sleep_for(500ms);
    ClickOnCanvas(0.0f, Scenes::kTitleEntryY[TitlePanel::Levels]);
    ASSERT_TRUE(WaitFor("screen: levels", 10s, 2)) << Log();
    std::this_thread::sleep_for(500ms);
    ClickOnCanvas(Scenes::kTileColumnX[1], Scenes::kTileRowY[0]);  // level 2
    ASSERT_TRUE(WaitFor("play: level 2 ready", 10s)) << Log();
    Press("space");
    ASSERT_TRUE(WaitFor("play: player's turn", 20s)) << Log();
    DragInWindow(-96, 72);
    ASSERT_TRUE(WaitFor("play: player shot", 10s)) << Log();
    std::this_thread::sleep_for(1500ms);
    std::chrono::milliseconds took{0};
    CloseLikeAWindowManager();
    ASSERT_EQ(WaitExit(5000ms, took), 0) << Log();
    std::smatch m;
    const std::string played = Log();
    ASSERT_TRUE(std::regex_search(
        played, m, std::regex(R"(replay: \S+ \((\d+) frames, digest ([0-9a-f]{16})\))")))
        << played;
    EXPECT_NE(Slurp(file).find("title-screen 1"), std::string::npos);
    const auto headless = TestSupport::RunRoperumble("replay '" + file.string() + "' --headless");
    ASSERT_EQ(headless.exitCode, 0) << headless.err;
    EXPECT_EQ(headless.out, "digest: " + std::string(m[2]) + "\n");
}

namespace {

// The bot wins level 1 in the window; the process is then killed outright (no quit path, no
// pause) as soon as level 2 is up, and the next run still starts at level 2.
TEST_F(WindowGame, AutoplayWinsLevelOneAndAKillOnceLevelTwoIsUpKeepsLevelTwo) {
    const std::filesystem::path trace = dir_.Path() / "trace.jsonl";
    ASSERT_NO_FATAL_FAILURE(
        Launch("--verbose --autoplay --level 1 --size 270x480 --seed 3 --trace '" +
               trace.string() + "'"));
    const auto levelTwoUp = [&] {
        return Slurp(trace).find(R"("ev":"level_loaded","level":2)") != std::string::npos;
    };
    const auto end = Clock::now() + 240s;
    while (!levelTwoUp() && Clock::now() < end && waitpid(pid_, nullptr, WNOHANG) == 0)
        std::this_thread::sleep_for(100ms);
    ASSERT_TRUE(levelTwoUp()) << Slurp(trace) << Log();
    EXPECT_NE(Slurp(trace).find(R"("ev":"end","win":true)"), std::string::npos);

    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
    EXPECT_EQ(Log().find("---------------OnApplicationQuit"), std::string::npos);
    EXPECT_EQ(Log().find("OnApplicationPause = True"), std::string::npos);
    // The session's log beside the settings keeps the game's debug lines (the levels chosen).
    const std::string kept = Slurp(dir_.Path() / "roperumble.log");
    EXPECT_NE(kept.find("[debug] <color=cyan>1</color>"), std::string::npos) << kept;
    EXPECT_NE(kept.find("[info] play: level 2 ready"), std::string::npos) << kept;
    const std::string settings = Slurp(dir_.Path() / "settings.json");
    EXPECT_NE(settings.find("\"g_l\": 2"), std::string::npos) << settings;
}

}  // namespace

// The desktop shows the game's own painted icon for its window (task bar, switcher).
TEST_F(WindowGame, TheWindowCarriesTheGamesPaintedIcon) {
    ASSERT_NO_FATAL_FAILURE(Launch("--size 270x480 --level 1"));
    int w = 0, h = 0;
    std::vector<std::uint32_t> argb;
    ASSERT_TRUE(ReadWindowIcon(std::stoul(window_), w, h, argb)) << "no _NET_WM_ICON";
    ASSERT_EQ(w, 64);
    ASSERT_EQ(h, 64);
    Engine::PixelImage painted(w, h);
    Scenes::PaintGameIcon(painted);
    std::vector<std::uint8_t> rgba;
    painted.ToStraightRgba8(rgba);
    int differ = 0;
    for (std::size_t i = 0; i < argb.size(); ++i) {
        const std::uint32_t want = std::uint32_t{rgba[i * 4 + 3]} << 24 |
                                   std::uint32_t{rgba[i * 4]} << 16 |
                                   std::uint32_t{rgba[i * 4 + 1]} << 8 | rgba[i * 4 + 2];
        if (argb[i] != want) ++differ;
    }
    EXPECT_EQ(differ, 0) << "pixels unlike the painted icon";
}
