// `play --watch` in a real window: a level file of a copied asset folder is edited while the
// game runs; a good save rebuilds the level in place (the trace shows it), a save in several
// steps reloads once, a bad save keeps the level and puts the validator's line on screen.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>

#include "support/png_decode.h"
#include "support/run_program.h"
#include "support/temp_dir.h"
#include "support/text_tools.h"

namespace {

using TestSupport::Shell;
using TestSupport::Slurp;

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

// The temporary stream is destroyed at the end of the statement, so the text is flushed and the
// file closed before the caller goes on. Opening it this way empties an existing file first.
void Save(const fs::path& path, const std::string& text) {
    std::ofstream(path) << text;
}

// The search goes on one character after each match's start, so overlapping matches count too:
// "aa" is found twice in "aaa".
int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

class LiveReloadWindow : public ::testing::Test {
protected:
    // The test edits a copy, so the source tree's levels stay untouched. The skip returns before
    // anything is copied or started, and TearDown then finds no process to end.
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display (scripts/test.sh gives one)";
        fs::copy(fs::path(RR_SOURCE_DIR) / "assets", assets(), fs::copy_options::recursive);
        level_ = assets() / "levels" / "Level01.json";
    }
    void TearDown() override {
        // kill() with -1 would signal every process this user may signal, so the unset value must
        // not reach it. The wait reaps the child before dir_ is destroyed.
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    fs::path assets() const { return dir_.Path() / "assets"; }
    fs::path trace() const { return dir_.Path() / "trace.jsonl"; }
    fs::path log() const { return dir_.Path() / "log.txt"; }

    void Launch() {
        const std::string command =
            TestSupport::RoperumblePath() + " play --watch --level 1 --mute --size 270x480" +
            " --data-dir '" + (dir_.Path() / "data").string() + "' --assets '" + assets().string() +
            "' --trace '" + trace().string() + "' 2>'" + log().string() + "' >/dev/null";
        pid_ = fork();
        if (pid_ == 0) {
            // The inner exec replaces the shell with the game, so pid_ is the game's own process:
            // Screenshot matches windows against it, and TearDown kills it.
            execl("/bin/sh", "sh", "-c", ("exec " + command).c_str(), static_cast<char*>(nullptr));
            // Reached only if execl fails; _exit keeps the forked copy of the test program from
            // running its exit handlers.
            _exit(127);
        }
        ASSERT_GT(pid_, 0);
        ASSERT_TRUE(WaitFor(log(), "play: level 1 ready", 1, 30s)) << Slurp(log());
    }

    // F12 in the game's window, then the saved picture's pixel at (fx, fy).
    TestSupport::Rgba Screenshot(float fx, float fy) {
        std::string window;
        std::istringstream ids(Shell("xdotool search --name '^Rope Rumble$'"));
        // The search may find several windows with this title; only the one owned by the launched
        // process gets the key.
        for (std::string id; ids >> id;)
            if (Shell("xdotool getwindowpid " + id) == std::to_string(pid_)) window = id;
        if (window.empty()) {
            ADD_FAILURE() << "no window of process " << pid_;
            return {};
        }
        const fs::path shots = dir_.Path() / "data";
        const auto count = [&] {
            // With the error code, a folder that does not exist yet counts as 0 pictures instead
            // of throwing.
            std::error_code ec;
            int n = 0;
            for (fs::directory_iterator it(shots, ec), end; !ec && it != end; it.increment(ec))
                n += it->path().extension() == ".png";
            return n;
        };
        // Taken before the key press, because a second call finds the first call's picture in the
        // folder and must wait for one more.
        const int before = count();
        Shell("xdotool mousemove --window " + window + " 5 5 key --window " + window + " F12");
        const auto end = Clock::now() + 10s;
        while (count() == before && Clock::now() < end) std::this_thread::sleep_for(50ms);
        std::this_thread::sleep_for(200ms);  // written in full
        fs::path newest;
        for (const auto& e : fs::directory_iterator(shots))
            if (e.path().extension() == ".png" &&
                (newest.empty() || fs::last_write_time(e) > fs::last_write_time(newest)))
                newest = e.path();
        if (newest.empty()) {
            ADD_FAILURE() << "F12 saved no picture";
            return {};
        }
        int w = 0, h = 0;
        const auto rgba = TestSupport::ReadPngFile(newest, w, h);
        return TestSupport::PixelAt(rgba, w, h, fx, fy);
    }

    // Rereads the whole file every 50 ms, so times is a total since the file began, not a number
    // of new lines: the third load is awaited with 3, not 1.
    static bool WaitFor(const fs::path& file, const std::string& text, int times,
                        std::chrono::seconds limit) {
        const auto end = Clock::now() + limit;
        while (Clock::now() < end) {
            if (Count(Slurp(file), text) >= times) return true;
            std::this_thread::sleep_for(50ms);
        }
        return false;
    }

    TestSupport::TempDir dir_;
    fs::path level_;
    pid_t pid_ = -1;
};

// One process lives through three stages, told apart by the running total of level_loaded events:
// 1 after the launch, 2 after the good edit, still 2 after the bad one, 3 after the repair.
TEST_F(LiveReloadWindow, AGoodSaveRebuildsTheLevelOnceABadOneKeepsItAndShowsTheProblem) {
    Launch();
    const std::string original = Slurp(level_);
    ASSERT_EQ(Count(Slurp(trace()), "\"ev\":\"level_loaded\""), 1);
    ASSERT_NE(Count(Slurp(trace()), "\"enemies\":2"), 0) << Slurp(trace());

    // The enemy of level 2 moved into level 1 (three units instead of two), saved as editors
    // save: a temp file renamed over the level, then written again a moment later.
    auto doc = nlohmann::ordered_json::parse(original);
    const auto level2 = nlohmann::ordered_json::parse(Slurp(assets() / "levels" / "Level02.json"));
    doc["mapEnemyData"] = level2["mapEnemyData"];
    doc["mapEnemyID"] = level2["mapEnemyID"];
    doc["UnitEnemyInfos"] = level2["UnitEnemyInfos"];
    // The check for "enemies":3 after the reload rests on this size.
    ASSERT_EQ(level2["UnitEnemyInfos"].size(), 3u);
    const std::string edited = doc.dump(2);
    Save(level_.string() + ".tmp-9", edited);
    // A rename within one folder swaps the file in a single step, so a reader sees either the old
    // level or the whole new one.
    fs::rename(level_.string() + ".tmp-9", level_);
    std::this_thread::sleep_for(60ms);
    Save(level_, edited);

    ASSERT_TRUE(WaitFor(trace(), "\"ev\":\"level_loaded\"", 2, 20s)) << Slurp(trace());
    std::this_thread::sleep_for(1500ms);  // a second reload would have come by now
    std::string lines = Slurp(trace());
    EXPECT_EQ(Count(lines, "\"ev\":\"reload\""), 1) << lines;
    EXPECT_EQ(Count(lines, "\"ev\":\"level_loaded\""), 2) << lines;
    // The trace still holds the first load, so the search starts at the last one. Two players and
    // three enemies there show that only the enemy side changed.
    const auto rebuilt = lines.rfind("\"ev\":\"level_loaded\"");
    EXPECT_NE(lines.find("\"level\":1,\"record\":1,\"players\":2,\"enemies\":3", rebuilt),
              std::string::npos)
        << lines;

    // A rope row that does not exist: the level stays, the problem is logged and shown.
    doc["ropeLevel"] = 999;
    // doc still carries level 2's enemy, so the rope row is the only difference from the save that
    // was accepted.
    Save(level_, doc.dump(2));
    ASSERT_TRUE(WaitFor(log(), "/ropeLevel: 999 is outside the rope rows", 1, 20s)) << Slurp(log());
    lines = Slurp(trace());
    EXPECT_NE(lines.find("\"ev\":\"reload\",\"ok\":false,\"problems\":1"), std::string::npos)
        << lines;
    EXPECT_EQ(Count(lines, "\"ev\":\"level_loaded\""), 2) << "a bad save rebuilt the level";
    EXPECT_NE(Slurp(log()).find("the level stays as it was"), std::string::npos);
    int status = 0;
    // With WNOHANG, waitpid gives 0 while the child is still running; a game that had exited would
    // give its process id.
    EXPECT_EQ(waitpid(pid_, &status, WNOHANG), 0) << "the game ended on bad data";
    if (Shell("command -v xdotool").empty()) {
        ADD_FAILURE() << "xdotool is not installed: the problem band is not looked at";
    } else {
        // Red has to lead both other channels by more than 60, so a grey or white pixel, whose
        // channels are equal, does not pass for the band.
        const TestSupport::Rgba band = Screenshot(0.9f, 0.2f);
        EXPECT_GT(band.r, band.g + 60) << "no red problem band under the counters";
        EXPECT_GT(band.r, band.b + 60);
    }

    // Good again: rebuilt, and the problem band goes.
    Save(level_, edited);
    ASSERT_TRUE(WaitFor(trace(), "\"ev\":\"level_loaded\"", 3, 20s)) << Slurp(trace());
    // A missing xdotool was already reported as a failure above, so here the look is just left
    // out.
    if (!Shell("command -v xdotool").empty()) {
        // The same point as before, so a bluish pixel here means that the band no longer covers
        // it.
        const TestSupport::Rgba sky = Screenshot(0.9f, 0.2f);
        EXPECT_GT(sky.b, sky.r) << "the problem band stayed after good data";
    }
}

}  // namespace
