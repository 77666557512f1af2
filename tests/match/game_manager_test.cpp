// The game manager and the player profile: what reaches the settings store, and when.

#include "match/game_manager.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "core/process/process.h"
#include "engine/log/log_capture.h"
#include "engine/platform/application.h"
#include "engine/platform/headless_platform.h"
#include "engine/scene/scene_object.h"
#include "engine/settings/settings_store.h"
#include "match/player_pref_param.h"
#include "support/temp_store.h"

using Engine::LogCapture;
using Engine::LogLevel;
using Engine::SettingsStore;

namespace {

class GameManagerTest : public ::testing::Test {
protected:
    GameManager& Spawn() {
        return Engine::SceneObject::Create("GameManager").AddComponent<GameManager>();
    }

    TestSupport::TempStore dir;
    Engine::Application app;
    LogCapture log;
};

TEST_F(GameManagerTest, NewInstallStartsAtLevelOneAndWritesNothing) {
    GameManager& manager = Spawn();
    ASSERT_EQ(GameManager::Instance(), &manager);
    ASSERT_NE(manager.PlayerProfile, nullptr) << "Init creates the profile";
    EXPECT_EQ(manager.PlayerProfile->GameLevel, 1);
    EXPECT_EQ(manager.PlayerProfile->Gold, 0);
    EXPECT_FALSE(SettingsStore::Current().HasKey(PlayerPrefParam::GAME_LEVEL));
    EXPECT_EQ(manager.ProcessManager(), nullptr);
}

// Two windows on one folder: the one that only pauses or quits, having changed nothing, leaves
// the level the other reached; one that moved on writes its own.
TEST_F(GameManagerTest, APauseOrQuitWithNoChangeLeavesAnotherWindowsLevel) {
    SettingsStore::Current().SetInt(PlayerPrefParam::GAME_LEVEL, 3);
    GameManager& manager = Spawn();
    ASSERT_EQ(manager.PlayerProfile->GameLevel, 3);
    const pid_t other = fork();
    ASSERT_GE(other, 0);
    if (other == 0) {
        SettingsStore(dir.Path()).SetInt(PlayerPrefParam::GAME_LEVEL, 5);
        _exit(0);
    }
    int status = 0;
    waitpid(other, &status, 0);
    ASSERT_EQ(dir.Reopened().GetInt("g_l"), 5);
    app.Headless()->Pause(true);
    app.Frame();
    EXPECT_EQ(dir.Reopened().GetInt("g_l"), 5) << "the pause put the older level back";
    manager.PlayerProfile->AddLevel(1);
    EXPECT_EQ(dir.Reopened().GetInt("g_l"), 4) << "a win of this window's is its own";
    app.Quit();
    app.Frame();
    EXPECT_EQ(dir.Reopened().GetInt("g_l"), 4);
}

// A simulated, balance or replayed match plays its own level: winning and continuing, a pause
// and a quit leave the player's stored progress as it was.
TEST_F(GameManagerTest, AMatchsOwnLevelNeverReachesTheStore) {
    SettingsStore::Current().SetInt(PlayerPrefParam::GAME_LEVEL, 9);
    GameManager& manager = Spawn();
    PlayerProfile& profile = *manager.PlayerProfile;
    profile.UseOwnLevel(2);
    profile.AddLevel(1);
    profile.SetLevel(5);
    EXPECT_EQ(profile.GameLevel, 5);
    app.Headless()->Pause(true);
    app.Frame();
    app.Quit();
    app.Frame();
    EXPECT_EQ(dir.Reopened().GetInt("g_l"), 9);
}

// Every change of the level number is in the store at once, so a process killed right after a
// win keeps it; pause and quit save it again, a resume does not. Levels 0 and -1 are stored and
// loaded as they are.
TEST_F(GameManagerTest, EveryLevelChangeReachesTheStoreAtOncePauseAndQuitSaveAgain) {
    GameManager& manager = Spawn();
    PlayerProfile& profile = *manager.PlayerProfile;
    auto& platform = *app.Headless();

    profile.AddLevel(1);
    EXPECT_EQ(dir.Reopened().GetInt("g_l"), 2) << "a win's level is kept without a pause or quit";
    profile.SetLevel(5);
    EXPECT_EQ(dir.Reopened().GetInt("g_l"), 5);

    // Written behind the profile's back, the number reaches the store only by a save.
    profile.GameLevel = 6;
    platform.Pause(false);
    app.Frame();
    EXPECT_EQ(dir.Reopened().GetInt("g_l"), 5) << "a resume does not save";
    platform.Pause(true);
    app.Frame();
    EXPECT_EQ(dir.Reopened().GetInt("g_l"), 6);

    for (int i = 0; i < 7; ++i) profile.AddLevel(-1);
    EXPECT_EQ(dir.Reopened().GetInt("g_l"), -1);
    EXPECT_EQ(PlayerProfile().GameLevel, -1) << "a negative level loads as it was saved";
    profile.GameLevel = 3;
    app.Quit();
    app.Frame();
    EXPECT_EQ(dir.Reopened().GetInt("g_l"), 3);

    EXPECT_EQ(log.Texts(LogLevel::Debug),
              (std::vector<std::string>{"---------------OnApplicationPause = False",
                                        "---------------OnApplicationPause = True",
                                        "---------------OnApplicationQuit"}));
    for (const char* unused :
         {PlayerPrefParam::GOLD, PlayerPrefParam::WAVE_INDEX, PlayerPrefParam::CHARACTOR_TYPE}) {
        EXPECT_FALSE(dir.Reopened().HasKey(unused)) << unused;
    }
}

TEST_F(GameManagerTest, StoredNumbersLoadAsTheyAreAndBadEntriesCountAsMissing) {
    struct Case {
        const char* file;
        int level;
        bool warns;
    };
    const Case cases[] = {
        {R"({"g_l": 7})", 7, false},   {R"({"g_l": 0})", 0, false},
        {R"({"g_l": -3})", -3, false}, {R"({"g_l": "seven"})", 1, true},
        {R"({"g_l": 3.5})", 1, true},  {R"({"g_l": 4294967296})", 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::ofstream(dir.Path() / "settings.json") << c.file;
        SettingsStore::SetCurrentDirectory(dir.Path());
        log.Clear();
        EXPECT_EQ(PlayerProfile().GameLevel, c.level);
        EXPECT_EQ(log.Texts(LogLevel::Warning).size(), c.warns ? 1u : 0u);
    }
}

// The pause reaches an assigned scheduler's running processes, after the save.
TEST_F(GameManagerTest, PauseIsForwardedToAnAssignedProcessManager) {
    using namespace Corvane::Core::Runtime::Process;
    struct Pausable : Process {
        std::vector<bool> pauses;
        void Update(float) override {}
        void Pause(bool isPause) override { pauses.push_back(isPause); }
        void OnBegin() override {}
        void OnTerminate() override {}
    };
    GameManager& manager = Spawn();
    auto processes = std::make_shared<ProcessManager>();
    auto process = std::make_shared<Pausable>();
    processes->LaunchProcess(process);
    manager.SetProcessManager(processes);

    app.Headless()->Pause(true);
    app.Frame();
    app.Headless()->Pause(false);
    app.Frame();
    EXPECT_EQ(process->pauses, (std::vector<bool>{true, false}));
}

}  // namespace
