// What balance answers for the designers: CSV, a row per skill, and the tune that searches each
// level's enemy stat scale, writes it into the level file (the old file kept) and measures
// exactly what a plain balance run on the written data measures.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/run_program.h"
#include "support/temp_dir.h"
#include "support/text_tools.h"

namespace {

using TestSupport::Slurp;

using TestSupport::RunRoperumble;
namespace fs = std::filesystem;

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

TEST(BalanceDesigner, CsvGivesARowPerSkillEqualToThatSkillsOwnRun) {
    TestSupport::TempDir data;
    const std::string common =
        "balance --level 1 --matches 2 --jobs 2 --seed 3 --data-dir '" + data.Path().string() + "'";
    const auto both = RunRoperumble(common + " --skills 0,1 --csv");
    ASSERT_EQ(both.exitCode, 0) << both.err;
    const auto rows = Lines(both.out);
    ASSERT_EQ(rows.size(), 3u) << both.out;
    EXPECT_EQ(rows[0],
              "level,skill,matches,wins,losses,unfinished,win_rate,turns,game_s,units_lost,"
              "units_lost_won");
    for (const char* skill : {"0", "1"}) {
        SCOPED_TRACE(skill);
        const auto alone = RunRoperumble(common + " --skill " + skill + " --csv");
        ASSERT_EQ(alone.exitCode, 0) << alone.err;
        const auto own = Lines(alone.out);
        ASSERT_EQ(own.size(), 2u) << alone.out;
        EXPECT_EQ(
            own[0],
            "level,matches,wins,losses,unfinished,win_rate,turns,game_s,units_lost,units_lost_won");
        const std::string expected = "1," + std::string(skill) + "," + own[1].substr(2);
        EXPECT_NE(std::find(rows.begin(), rows.end(), expected), rows.end()) << both.out;
    }
}

TEST(BalanceDesigner, TuneWritesTheScaleItMeasuredKeepsTheOldFileAndTheDataStaysValid) {
    TestSupport::TempDir dir;
    const fs::path assets = dir.Path() / "assets";
    fs::copy(fs::path(RR_SOURCE_DIR) / "assets", assets, fs::copy_options::recursive);
    const fs::path level = assets / "levels" / "Level01.json";
    const std::string before = Slurp(level);
    const std::string common = " --assets '" + assets.string() + "' --data-dir '" +
                               dir.Path().string() + "' --level 1 --matches 4 --jobs 3 --json";

    const auto tuned = RunRoperumble("balance --tune --target 0.9:0.1 --write" + common);
    ASSERT_EQ(tuned.exitCode, 0) << tuned.err;
    EXPECT_NE(tuned.err.find("tune: round 1:"), std::string::npos) << tuned.err;
    EXPECT_NE(tuned.err.find("the data validates"), std::string::npos) << tuned.err;
    const auto doc = nlohmann::json::parse(tuned.out);
    ASSERT_EQ(doc["levels"].size(), 1u);
    const auto& row = doc["levels"][0];
    EXPECT_NEAR(row["target"].get<double>(), 0.9, 1e-6);  // the first level: the first target
    const float scale = row["enemyStatScale"].get<float>();

    EXPECT_EQ(Slurp(fs::path(level.string() + ".bak")), before) << "the old file is not kept";
    const auto written = nlohmann::json::parse(Slurp(level));
    EXPECT_FLOAT_EQ(written["enemyStatScale"].get<float>(), scale);
    EXPECT_EQ(RunRoperumble("data validate '" + assets.string() + "'").exitCode, 0);

    // The same seeded matches: a plain balance on the written data measures the same rate.
    const auto again = RunRoperumble("balance" + common);
    ASSERT_EQ(again.exitCode, 0) << again.err;
    EXPECT_DOUBLE_EQ(nlohmann::json::parse(again.out)["levels"][0]["winRate"].get<double>(),
                     row["winRate"].get<double>());

    // Tuning again keeps the first old file and adds a second.
    ASSERT_EQ(RunRoperumble("balance --tune --write" + common).exitCode, 0);
    EXPECT_TRUE(fs::exists(level.string() + ".bak2"));
    EXPECT_EQ(Slurp(fs::path(level.string() + ".bak")), before);
}

TEST(BalanceDesigner, BadTuneArgumentsGiveOneLineAndExit2) {
    for (const char* args : {"balance --tune --target 2:0", "balance --tune --target 0.5",
                             "balance --write", "balance --target 0.9:0.1", "balance --csv --json",
                             "balance --skills 0,2", "balance --tune --skills 0,1"}) {
        SCOPED_TRACE(args);
        const auto r = RunRoperumble(args);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_TRUE(r.out.empty()) << r.out;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
}

}  // namespace
