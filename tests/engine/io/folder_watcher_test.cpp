// The asset folder's watcher: a save in several steps is one change, handed out once it has
// settled; only the watched kind of file counts; folders made later are watched too.

#include "engine/io/folder_watcher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "support/temp_dir.h"

namespace {

using namespace std::chrono_literals;
using Engine::FolderWatcher;
namespace fs = std::filesystem;

void Write(const fs::path& path, const std::string& text) {
    std::ofstream(path) << text;
}

class FolderWatcherTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(dir.Path() / "levels");
        Write(dir.Path() / "levels" / "Level01.json", "{}");
    }
    TestSupport::TempDir dir;
};

TEST_F(FolderWatcherTest, ASaveInSeveralStepsIsOneChangeOnceItSettles) {
    FolderWatcher watcher(dir.Path(), {".json"}, 200ms);
    ASSERT_TRUE(watcher.Ok()) << watcher.Error();
    const auto start = FolderWatcher::Clock::now();
    EXPECT_TRUE(watcher.Poll(start).empty());

    // An editor's save: a temp file written, renamed over the file, then touched again; a
    // swap file beside it.
    const fs::path file = dir.Path() / "levels" / "Level01.json";
    Write(dir.Path() / "levels" / "Level01.json.tmp-1", "{\"a\":1}");
    fs::rename(dir.Path() / "levels" / "Level01.json.tmp-1", file);
    Write(file, "{\"a\":2}");
    Write(dir.Path() / "levels" / ".Level01.json.swp", "x");

    const auto now = FolderWatcher::Clock::now();
    EXPECT_TRUE(watcher.Poll(now).empty()) << "handed out before the save settled";
    EXPECT_TRUE(watcher.Poll(now + 100ms).empty());
    const std::vector<std::string> burst = watcher.Poll(now + 250ms);
    EXPECT_EQ(burst, std::vector<std::string>{"levels/Level01.json"});
    EXPECT_TRUE(watcher.Poll(now + 10s).empty()) << "the same save handed out twice";

    // Nothing but a swap file: nothing to hand out.
    Write(dir.Path() / "levels" / ".Level01.json.swp", "y");
    EXPECT_TRUE(watcher.Poll(FolderWatcher::Clock::now() + 1s).empty());
}

TEST_F(FolderWatcherTest, AFolderMadeAfterTheStartIsWatchedAndADeletionCounts) {
    FolderWatcher watcher(dir.Path(), {".json"}, 0ms);
    ASSERT_TRUE(watcher.Ok()) << watcher.Error();
    fs::create_directories(dir.Path() / "maps");
    watcher.Poll();  // learns of the new folder
    Write(dir.Path() / "maps" / "EnemyMap01.json", "{}");
    fs::remove(dir.Path() / "levels" / "Level01.json");
    std::vector<std::string> burst;
    for (int i = 0; i < 50 && burst.size() < 2; ++i) {
        for (const std::string& f : watcher.Poll()) burst.push_back(f);
        std::this_thread::sleep_for(10ms);
    }
    std::sort(burst.begin(), burst.end());
    EXPECT_EQ(burst, (std::vector<std::string>{"levels/Level01.json", "maps/EnemyMap01.json"}));
}

// A sub-folder renamed or moved out takes its files with it: a change. Watched on under its new
// name; moved out of the root, it is no longer watched at all.
TEST_F(FolderWatcherTest, ASubFolderRenamedOrMovedOutIsAChange) {
    TestSupport::TempDir outside;
    FolderWatcher watcher(dir.Path(), {".json"}, 0ms);
    ASSERT_TRUE(watcher.Ok()) << watcher.Error();
    const auto burst = [&] {
        std::vector<std::string> files;
        for (int i = 0; i < 20; ++i) {
            for (const std::string& f : watcher.Poll()) files.push_back(f);
            std::this_thread::sleep_for(10ms);
        }
        std::sort(files.begin(), files.end());
        return files;
    };
    fs::rename(dir.Path() / "levels", dir.Path() / "old");
    EXPECT_EQ(burst(), (std::vector<std::string>{"levels/", "old/"}));
    Write(dir.Path() / "old" / "Level01.json", "{\"a\":1}");
    EXPECT_EQ(burst(), std::vector<std::string>{"old/Level01.json"});
    fs::rename(dir.Path() / "old", outside.Path() / "away");
    EXPECT_EQ(burst(), std::vector<std::string>{"old/"});
    Write(outside.Path() / "away" / "Level01.json", "{}");
    EXPECT_TRUE(burst().empty()) << "a folder outside the root is not watched";
    fs::create_directories(dir.Path() / "maps" / "deep");
    burst();
    fs::remove_all(dir.Path() / "maps");
    EXPECT_EQ(burst(), (std::vector<std::string>{"maps/", "maps/deep/"}));
}

TEST(FolderWatcher, AMissingFolderIsNotOkAndSaysWhich) {
    FolderWatcher watcher("/nonexistent-rr-folder", {".json"});
    EXPECT_FALSE(watcher.Ok());
    EXPECT_NE(watcher.Error().find("nonexistent-rr-folder"), std::string::npos) << watcher.Error();
    EXPECT_TRUE(watcher.Poll().empty());
}

}  // namespace
