// What balance answers for the designers: CSV, a row per skill, and the tune that searches each
// level's enemy stat scale, writes it into the level file (the old file kept) and measures
// exactly what a plain balance run on the written data measures.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/png_decode.h"
#include "support/run_program.h"
#include "support/temp_dir.h"
#include "support/text_tools.h"

namespace {

using TestSupport::Slurp;

using TestSupport::Lines;
using TestSupport::RunRoperumble;
namespace fs = std::filesystem;

TEST(BalanceDesigner, CsvGivesARowPerSkillEqualToThatSkillsOwnRun) {
    TestSupport::TempDir data;
    const std::string common =
        "balance --level 1 --matches 2 --jobs 2 --seed 3 --data-dir '" + data.Path().string() + "'";
    const auto both = RunRoperumble(common + " --skills 0,1 --csv");
    ASSERT_EQ(both.exitCode, 0) << both.err;
    const auto rows = Lines(both.out);
    ASSERT_EQ(rows.size(), 3u) << both.out;
    EXPECT_EQ(rows[0],
              "level,skill,matches,wins,losses,unfinished,win_rate,win_rate_error,turns,game_s,"
              "units_lost,units_lost_won");
    for (const char* skill : {"0", "1"}) {
        SCOPED_TRACE(skill);
        const auto alone = RunRoperumble(common + " --skill " + skill + " --csv");
        ASSERT_EQ(alone.exitCode, 0) << alone.err;
        const auto own = Lines(alone.out);
        ASSERT_EQ(own.size(), 2u) << alone.out;
        EXPECT_EQ(own[0],
                  "level,matches,wins,losses,unfinished,win_rate,win_rate_error,turns,game_s,"
                  "units_lost,units_lost_won");
        const std::string expected = "1," + std::string(skill) + "," + own[1].substr(2);
        EXPECT_NE(std::find(rows.begin(), rows.end(), expected), rows.end()) << both.out;
    }
}

TEST(BalanceDesigner, TuneWritesTheScaleItMeasuredKeepsTheOldFileAndTheDataStaysValid) {
    TestSupport::TempDir dir;
    const fs::path assets = dir.Path() / "assets";
    // Tuning with --write changes level files, so it works on a copy and the source tree stays as
    // it is.
    fs::copy(fs::path(RR_SOURCE_DIR) / "assets", assets, fs::copy_options::recursive);
    const fs::path level = assets / "levels" / "Level01.json";
    const std::string before = Slurp(level);
    // Used for the tuning and for the plain run alike. The win rates can only be compared because
    // the level, match count and default seed are the same in both.
    const std::string common = " --assets '" + assets.string() + "' --data-dir '" +
                               dir.Path().string() + "' --level 1 --matches 4 --jobs 3 --json";

    const auto tuned = RunRoperumble("balance --tune --target 0.9:0.1 --write" + common);
    ASSERT_EQ(tuned.exitCode, 0) << tuned.err;
    // Progress goes to the error stream, which leaves the output as a single JSON document that
    // can be parsed whole.
    EXPECT_NE(tuned.err.find("tune: round 1:"), std::string::npos) << tuned.err;
    EXPECT_NE(tuned.err.find("the data validates"), std::string::npos) << tuned.err;
    const auto doc = nlohmann::json::parse(tuned.out);
    ASSERT_EQ(doc["levels"].size(), 1u);
    const auto& row = doc["levels"][0];
    EXPECT_NEAR(row["target"].get<double>(), 0.9, 1e-6);  // the first level: the first target
    const float scale = row["enemyStatScale"].get<float>();

    // Compared with the text read before tuning, so the backup has to match in layout as well as
    // in values.
    EXPECT_EQ(Slurp(fs::path(level.string() + ".bak")), before) << "the old file is not kept";
    const auto written = nlohmann::json::parse(Slurp(level));
    EXPECT_FLOAT_EQ(written["enemyStatScale"].get<float>(), scale);
    EXPECT_EQ(RunRoperumble("data validate '" + assets.string() + "'").exitCode, 0);

    // The same seeded matches: a plain balance on the written data measures the same rate.
    const auto again = RunRoperumble("balance" + common);
    ASSERT_EQ(again.exitCode, 0) << again.err;
    // Equality to within rounding is right here, as both rates come from the same matches. It
    // would fail if the reported rate belonged to a different scale than the one written.
    EXPECT_DOUBLE_EQ(nlohmann::json::parse(again.out)["levels"][0]["winRate"].get<double>(),
                     row["winRate"].get<double>());

    // Tuning again keeps the first old file and adds a second.
    ASSERT_EQ(RunRoperumble("balance --tune --write" + common).exitCode, 0);
    EXPECT_TRUE(fs::exists(level.string() + ".bak2"));
    // The first backup still holds the untuned level. Had the second run written over it, that
    // state would be lost.
    EXPECT_EQ(Slurp(fs::path(level.string() + ".bak")), before);
}

// A copy of the shipped assets to tune.
class TuneWrite : public testing::Test {
protected:
    void SetUp() override {
        fs::copy(fs::path(RR_SOURCE_DIR) / "assets", assets_, fs::copy_options::recursive);
        before_ = Slurp(level_);
    }
    std::string Run(const std::string& prefix, const std::string& more, int& exitCode) {
        const auto r = TestSupport::RunRoperumbleAfter(prefix, kTune + Common() + more);
        exitCode = r.exitCode;
        return r.err;
    }
    // The program at `program` (`prefix` before it in the shell); its stderr.
    std::string RunAt(const fs::path& program, const std::string& prefix, const std::string& args,
                      int& exitCode) {
        const fs::path err = dir_.Path() / "err";
        const std::string command = prefix + "'" + program.string() + "' " + args + Common() +
                                    " >/dev/null 2>'" + err.string() + "'";
        const int status = std::system(command.c_str());
        exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return Slurp(err);
    }
    // The program in `folder`/bin, as an install puts it (a hard link where it can be).
    fs::path ProgramIn(const fs::path& folder) {
        fs::create_directories(folder / "games");
        const fs::path program = folder / "games" / "roperumble";
        std::error_code ec;
        fs::create_hard_link(TestSupport::RoperumblePath(), program, ec);
        if (ec) fs::copy_file(TestSupport::RoperumblePath(), program);
        return program;
    }
    std::string Common() const { return " --data-dir '" + dir_.Path().string() + "' "; }

    static constexpr const char* kTune = "balance --tune --level 1 --matches 1 --jobs 1";
    TestSupport::TempDir dir_;
    const fs::path assets_ = dir_.Path() / "assets";
    const fs::path level_ = assets_ / "levels" / "Level01.json";
    std::string before_;
};

// A dangling link where the old copy would go is taken, not written through: its target,
// outside the asset folder, is never made, and the old file goes to the next free name.
TEST_F(TuneWrite, NeverWritesThroughADanglingBakLink) {
    const fs::path outside = dir_.Path() / "outside.json";
    fs::create_symlink(outside, level_.string() + ".bak");
    int code = -1;
    const std::string err = Run("", "--write --assets '" + assets_.string() + "'", code);
    ASSERT_EQ(code, 0) << err;
    EXPECT_FALSE(fs::exists(fs::symlink_status(outside)));
    EXPECT_TRUE(fs::is_symlink(level_.string() + ".bak"));
    EXPECT_EQ(Slurp(fs::path(level_.string() + ".bak2")), before_);
}

// The level files cannot be written (a folder without write permission; run as nobody, since
// root may write anywhere): --write says so before a single match, not after the tune.
TEST_F(TuneWrite, ChecksItCanWriteBeforeTuning) {
    fs::permissions(dir_.Path(), fs::perms::others_read | fs::perms::others_exec,
                    fs::perm_options::add);
    for (const auto& e : fs::recursive_directory_iterator(assets_))
        fs::permissions(e.path(), fs::perms::others_read | fs::perms::others_exec,
                        fs::perm_options::add);
    fs::permissions(assets_ / "levels",
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    // Root may write anywhere: then it runs as nobody, from a folder nobody can reach.
    const bool root = geteuid() == 0;
    const fs::path program =
        root ? ProgramIn(dir_.Path()) : fs::path(TestSupport::RoperumblePath());
    int code = -1;
    const std::string err =
        RunAt(program, root ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "",
              std::string(kTune) + " --write --assets '" + assets_.string() + "'", code);
    fs::permissions(assets_ / "levels", fs::perms::owner_write, fs::perm_options::add);
    EXPECT_EQ(code, 1) << err;
    EXPECT_NE(err.find("Level01.json"), std::string::npos) << err;
    EXPECT_NE(err.find("Permission denied"), std::string::npos) << err;
    EXPECT_EQ(err.find("tune: round"), std::string::npos) << "it tuned first:\n" << err;
    EXPECT_EQ(Slurp(level_), before_);
}

// Installed (the program in PREFIX/games, its data in PREFIX/share/games/roperumble), the data is the
// package's: a rewrite with no --assets is refused with one line that says to copy it.
TEST_F(TuneWrite, RefusesToRewriteTheInstalledDataWithoutAssets) {
    const fs::path prefix = dir_.Path() / "prefix";
    fs::create_directories(prefix / "share" / "games");
    fs::rename(assets_, prefix / "share" / "games" / "roperumble");
    const fs::path program = ProgramIn(prefix);
    const fs::path installedLevel =
        prefix / "share" / "games" / "roperumble" / "levels" / "Level01.json";
    for (const std::string& args : {std::string(kTune) + " --write", std::string("data import"),
                                    std::string("data add-unit-infos levels/Level01 enemy")}) {
        SCOPED_TRACE(args);
        int code = -1;
        const std::string err = RunAt(program, "", args, code);
        EXPECT_EQ(code, 2) << err;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_NE(err.find("installed designer data"), std::string::npos) << err;
        EXPECT_NE(err.find("copy it"), std::string::npos) << err;
        EXPECT_EQ(Slurp(installedLevel), before_);
        EXPECT_FALSE(fs::exists(installedLevel.string() + ".bak"));
    }
}

// The cores it reports are those it may run on (taskset, a container's cpuset), as balance's.
TEST_F(TuneWrite, TuneReportsTheCoresItMayUse) {
    int code = -1;
    const std::string err = Run("taskset -c 0 ", "", code);
    ASSERT_EQ(code, 0) << err;
    EXPECT_NE(err.find(" cores=1\n"), std::string::npos) << err;
}

TEST(BalanceDesigner, EveryRateHasItsErrorFewMatchesWarnAndARunComparesAndPlots) {
    TestSupport::TempDir dir;
    const std::string common =
        "balance --level 2 --matches 2 --jobs 2 --data-dir '" + dir.Path().string() + "'";
    const auto first = RunRoperumble(common + " --json");
    ASSERT_EQ(first.exitCode, 0) << first.err;
    EXPECT_NE(first.err.find("balance: warning: 2 matches per level: a win rate is then known to "
                             "about +-0.35"),
              std::string::npos)
        << first.err;
    const auto doc = nlohmann::json::parse(first.out);
    const auto& row = doc["levels"][0];
    // Even 2 wins of 2 are not an exact rate.
    EXPECT_GT(row["winRateError"].get<double>(), 0.2) << row;
    const fs::path before = dir.Path() / "before.json";
    std::ofstream(before) << first.out;

    const fs::path plot = dir.Path() / "rates.png";
    const auto again = RunRoperumble(common + " --seed 9 --baseline '" + before.string() +
                                     "' --plot '" + plot.string() + "' --target 0.8:0.2");
    ASSERT_EQ(again.exitCode, 0) << again.err;
    EXPECT_NE(again.out.find("win_rate  error  wins"), std::string::npos) << again.out;
    EXPECT_NE(again.out.find("against " + before.string() + ":"), std::string::npos) << again.out;
    const auto comparison = again.out.substr(again.out.find("against"));
    EXPECT_TRUE(comparison.find("within the noise") != std::string::npos ||
                comparison.find("significant") != std::string::npos)
        << comparison;
    int w = 0, h = 0;
    EXPECT_FALSE(TestSupport::ReadPngFile(plot, w, h).empty());
    EXPECT_EQ(w, 960);
    EXPECT_EQ(h, 540);

    const fs::path notBalance = dir.Path() / "notes.json";
    std::ofstream(notBalance) << "{\"todo\": 1}";
    const auto bad = RunRoperumble(common + " --baseline '" + notBalance.string() + "'");
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.err.find("not a balance --json file"), std::string::npos) << bad.err;
}

TEST(BalanceDesigner, BadTuneArgumentsGiveOneLineAndExit2) {
    // The list covers malformed targets, --write and --target without --tune, two output formats
    // at once, a skill other than 0 and 1, and a skill list combined with tuning.
    for (const char* args : {"balance --tune --target 2:0", "balance --tune --target 0.5",
                             "balance --write", "balance --target 0.9:0.1", "balance --csv --json",
                             "balance --skills 0,2", "balance --tune --skills 0,1"}) {
        SCOPED_TRACE(args);
        const auto r = RunRoperumble(args);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_TRUE(r.out.empty()) << r.out;
        // Counting newlines checks both that the message is a single line and that the line is
        // ended.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
}

}  // namespace
