// `sandbox --watch`: the prototype scenes read no level data, so a good save starts the scene
// again and a bad one is reported in the log while the scene plays on.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "support/run_program.h"
#include "support/temp_dir.h"
#include "support/text_tools.h"

namespace {

using TestSupport::Slurp;

using namespace std::chrono_literals;
namespace fs = std::filesystem;

bool WaitFor(const fs::path& file, const std::string& text, std::chrono::seconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (Slurp(file).find(text) != std::string::npos) return true;
        std::this_thread::sleep_for(50ms);
    }
    return false;
}

TEST(SandboxWatch, ABadSaveIsReportedAndAGoodOneStartsTheSceneAgain) {
    TestSupport::TempDir dir;
    const fs::path assets = dir.Path() / "assets", log = dir.Path() / "log.txt";
    fs::copy(fs::path(RR_SOURCE_DIR) / "assets", assets, fs::copy_options::recursive);
    const std::string command = "exec " + TestSupport::RoperumblePath() +
                                " sandbox throw --headless --frames 100000000 --watch --assets '" +
                                assets.string() + "' --data-dir '" + dir.Path().string() +
                                "' >/dev/null 2>'" + log.string() + "'";
    const pid_t pid = fork();
    if (pid == 0) {
        execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    ASSERT_GT(pid, 0);
    const fs::path level = assets / "levels" / "Level01.json";
    const std::string good = Slurp(level);
    // The program may not watch yet (a slow start under a sanitizer on a busy machine): the bad
    // save is made again each second until it is seen, as a designer would save again.
    bool reported = false;
    for (int attempt = 0; attempt < 30 && !reported; ++attempt) {
        std::ofstream(level) << "{";
        reported = WaitFor(log, "1 problem, the sandbox plays on:", 1s);
    }
    EXPECT_TRUE(reported) << Slurp(log);
    EXPECT_TRUE(WaitFor(log, "levels/Level01.json: /: not valid JSON", 5s)) << Slurp(log);
    std::ofstream(level) << good;
    EXPECT_TRUE(WaitFor(log, "starting the sandbox again", 20s)) << Slurp(log);
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

}  // namespace
