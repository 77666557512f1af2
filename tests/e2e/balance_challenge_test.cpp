// What balance answers beyond the win rate: the player's units lost, the enemy's scale per
// difficulty (the tune for a difficulty writes that difficulty's field of the level record and
// leaves the others alone; balance at that difficulty measures on the written data what the tune
// measured), and the check for a throw that wins alone (a match in which the bot repeats one
// drag, and `balance --fixed-throws` on a small grid as a designer runs it).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "data/asset_source.h"
#include "data/data_validator.h"
#include "runner/match_runner.h"
#include "support/png_decode.h"
#include "support/run_program.h"
#include "support/temp_dir.h"
#include "support/temp_store.h"
#include "support/text_tools.h"

namespace {

using TestSupport::RunRoperumble;
using TestSupport::Slurp;
namespace fs = std::filesystem;

std::shared_ptr<GameData> Shipped() {
    static std::shared_ptr<GameData> data = [] {
        FolderAssetSource source(std::string(RR_SOURCE_DIR) + "/assets");
        GameDataLoad load = LoadGameDataChecked(source);
        return load.Valid() ? load.gameData : nullptr;
    }();
    return data;
}

// Every throw of the player is the one drag, whoever throws it; the units lost are counted.
TEST(FixedThrows, TheBotRepeatsTheOneDragEveryTurn) {
    TestSupport::TempStore store;
    ASSERT_TRUE(Shipped());
    std::stringstream trace;
    App::MatchSettings s{.level = 2, .seed = 4, .autoplay = true, .trace = &trace};
    s.fixedThrow = App::FixedThrow{.angle = 0.3f, .strength = 0.5f};
    const App::MatchResult result = App::PlayMatch(Shipped(), s);

    std::vector<nlohmann::json> shots;
    for (std::string line; std::getline(trace, line);) {
        const auto l = nlohmann::json::parse(line);
        if (l["ev"] == "shot" && l["side"] == "Player") shots.push_back(l);
    }
    ASSERT_GE(shots.size(), 2u);
    EXPECT_EQ(shots.size(), result.shots);
    for (const auto& shot : shots) {
        const double fx = shot["fx"], fy = shot["fy"];
        EXPECT_NEAR(std::atan2(fy, fx), 0.3, 1e-3) << shot;
        EXPECT_NEAR(std::hypot(fx, fy),
                    std::hypot(shots[0]["fx"].get<double>(), shots[0]["fy"].get<double>()), 1e-3)
            << shot;
    }
    EXPECT_GE(result.unitsLost, 0);
    if (result.outcome == App::MatchOutcome::Loss) {
        EXPECT_GT(result.unitsLost, 0);
    }
    if (result.outcome == App::MatchOutcome::Win) {
        EXPECT_GT(result.enemyUnitsLost, 0);
    }
}

TEST(FixedThrows, ASmallGridOnOneLevelGivesTheBestDragTheSameForAnyNumberOfWorkers) {
    TestSupport::TempDir data;
    const std::string common =
        "balance --fixed-throws --level 1 --grid 3x2 --matches 2 --seed 5 "
        "--data-dir '" +
        data.Path().string() + "'";
    const auto json = RunRoperumble(common + " --jobs 3 --json");
    ASSERT_EQ(json.exitCode, 0) << json.err;
    const auto doc = nlohmann::json::parse(json.out);
    EXPECT_EQ(doc["grid"]["directions"], 3);
    EXPECT_EQ(doc["grid"]["strengths"], 2);
    ASSERT_EQ(doc["levels"].size(), 1u);
    const auto& row = doc["levels"][0];
    EXPECT_EQ(row["level"], 1);
    EXPECT_EQ(row["drags"], 6);
    EXPECT_EQ(row["matches"], 2);
    EXPECT_DOUBLE_EQ(row["winRate"].get<double>(), row["wins"].get<int>() / 2.0);
    EXPECT_LE(row["winningDrags"].get<int>(), 6);
    EXPECT_GT(row["turns"].get<double>(), 0.0);
    // The grid's directions run from 45° below the horizontal to straight up; its strengths up
    // to the longest drag.
    const double angle = row["angleDegrees"];
    EXPECT_TRUE(std::abs(angle + 45.0) < 0.01 || std::abs(angle - 22.5) < 0.01 ||
                std::abs(angle - 90.0) < 0.01)
        << angle;
    const double strength = row["strength"];
    EXPECT_TRUE(strength == 0.5 || strength == 1.0) << strength;

    // --plot draws the best drag's rate as balance --plot draws the bot's.
    const std::filesystem::path plot = data.Path() / "best.png";
    const auto one = RunRoperumble(common + " --jobs 1 --csv --plot '" + plot.string() + "'");
    const auto four = RunRoperumble(common + " --jobs 4 --csv");
    ASSERT_EQ(one.exitCode, 0) << one.err;
    EXPECT_EQ(one.out, four.out);
    int w = 0, h = 0;
    EXPECT_FALSE(TestSupport::ReadPngFile(plot, w, h).empty());
    EXPECT_EQ(w, 960);
    EXPECT_EQ(one.out.substr(0, one.out.find('\n')),
              "level,angle_deg,strength,matches,wins,win_rate,turns,throws,enemy_lost,"
              "winning_drags,drags");
}

TEST(FixedThrows, BadGridArgumentsGiveOneLineAndExit2) {
    for (const char* args :
         {"balance --fixed-throws --grid 0x8", "balance --fixed-throws --grid 24",
          "balance --fixed-throws --grid 2.5x8", "balance --fixed-throws --grid 24x-1",
          "balance --grid 24x8", "balance --fixed-throws --tune"}) {
        SCOPED_TRACE(args);
        const auto r = RunRoperumble(args);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_TRUE(r.out.empty()) << r.out;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
}

// A lost match loses every unit; a won one those the enemy took.
TEST(BalanceUnits, TheTableCountsTheUnitsLostPerMatchAndPerWonMatch) {
    TestSupport::TempDir data;
    const auto r = RunRoperumble("balance --level 3 --matches 6 --seed 2 --json --data-dir '" +
                                 data.Path().string() + "'");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto row = nlohmann::json::parse(r.out)["levels"][0];
    const double lost = row["unitsLost"], lostWon = row["unitsLostPerWin"];
    const int wins = row["wins"], losses = row["losses"];
    EXPECT_GE(lostWon, 0.0);
    EXPECT_GE(lost * 6, lostWon * wins + losses - 1e-9) << r.out;
    if (wins == 0) {
        EXPECT_EQ(lostWon, 0.0);
    }
}

TEST(BalanceDifficulty, TuneWritesTheDifficultysOwnScaleAndBalanceAtItMeasuresItAgain) {
    TestSupport::TempDir dir;
    const fs::path assets = dir.Path() / "assets";
    fs::copy(fs::path(RR_SOURCE_DIR) / "assets", assets, fs::copy_options::recursive);
    const fs::path level = assets / "levels" / "Level01.json";
    const auto before = nlohmann::json::parse(Slurp(level));
    const std::string common = " --assets '" + assets.string() + "' --data-dir '" +
                               dir.Path().string() + "' --level 1 --matches 4 --jobs 3 --json";

    const auto tuned =
        RunRoperumble("balance --tune --difficulty hard --target 0.5:0.1 --write" + common);
    ASSERT_EQ(tuned.exitCode, 0) << tuned.err;
    const auto row = nlohmann::json::parse(tuned.out)["levels"][0];
    const float scale = row["hardEnemyStatScale"].get<float>();

    const auto written = nlohmann::json::parse(Slurp(level));
    EXPECT_FLOAT_EQ(written["hardEnemyStatScale"].get<float>(), scale);
    EXPECT_EQ(written.value("enemyStatScale", 1.0), before.value("enemyStatScale", 1.0));
    EXPECT_EQ(written.value("easyEnemyStatScale", 0.0), before.value("easyEnemyStatScale", 0.0));

    const auto again = RunRoperumble("balance --difficulty HARD" + common);
    ASSERT_EQ(again.exitCode, 0) << again.err;
    EXPECT_DOUBLE_EQ(nlohmann::json::parse(again.out)["levels"][0]["winRate"].get<double>(),
                     row["winRate"].get<double>());
}

TEST(BalanceDifficulty, AnUnknownDifficultyGivesOneLineAndExit2) {
    for (const char* args : {"balance --difficulty medium", "sim --difficulty 3"}) {
        SCOPED_TRACE(args);
        const auto r = RunRoperumble(args);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_NE(r.err.find("expected easy, normal or hard"), std::string::npos) << r.err;
    }
}

}  // namespace
