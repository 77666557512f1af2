// Each difficulty plays its own enemy stat scale: the tune for a difficulty writes that
// difficulty's field of the level record, leaves the others alone, and a balance run at that
// difficulty measures on the written data what the tune measured.

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "support/run_program.h"
#include "support/temp_dir.h"
#include "support/text_tools.h"

namespace {

using TestSupport::RunRoperumble;
using TestSupport::Slurp;
namespace fs = std::filesystem;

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
    EXPECT_FALSE(written.contains("easyEnemyStatScale"));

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
