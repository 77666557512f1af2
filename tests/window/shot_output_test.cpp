// What `shot` prints and leaves: its result alone on stdout, none of the game's debug lines on
// the terminal, and under a file-size limit one line, exit 1 and no temp file.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/run_program.h"
#include "support/temp_dir.h"
#include "support/text_tools.h"

namespace {

namespace fs = std::filesystem;

TEST(ShotOutput, StdoutHoldsOnlyTheResultAndTheLevelLineNeedsVerbose) {
    TestSupport::TempDir dir;
    const std::string shot = "shot --out '" + (dir.Path() / "a.png").string() +
                             "' --frames 5 --level 2 --data-dir '" + dir.Path().string() + "'";
    for (const bool verbose : {false, true}) {
        SCOPED_TRACE(verbose);
        const auto r =
            TestSupport::RunRoperumbleWithoutDisplay(shot + (verbose ? " --verbose" : ""));
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const std::vector<std::string> err = TestSupport::Lines(r.err);
        EXPECT_EQ(std::find(err.begin(), err.end(), "2") != err.end(), verbose) << r.err;
        ASSERT_EQ(TestSupport::Lines(r.out).size(), 1u) << r.out;
        EXPECT_EQ(r.out.rfind("shot: ", 0), 0u) << r.out;
    }
}

// `ulimit -f 2` (1 kB), less than the picture: the write past it used to kill the program with
// SIGXFSZ and leave its temp file.
TEST(ShotOutput, AFileSizeLimitIsOneLineAndExit1AndLeavesNoTempFile) {
    TestSupport::TempDir dir;
    const fs::path png = dir.Path() / "a.png";
    const auto r = TestSupport::RunRoperumbleAfter(
        "ulimit -f 2; ", "shot --out '" + png.string() + "' --frames 5 --level 2 --data-dir '" +
                             dir.Path().string() + "'");
    EXPECT_EQ(r.exitCode, 1) << r.err;
    const std::vector<std::string> err = TestSupport::Lines(r.err);
    ASSERT_FALSE(err.empty());
    EXPECT_NE(err.back().find("cannot write " + png.string() + ": File too large"),
              std::string::npos)
        << r.err;
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(dir.Path())) left.push_back(e.path().string());
    EXPECT_FALSE(fs::exists(png));
    for (const std::string& f : left) EXPECT_EQ(f.find(".tmp-"), std::string::npos) << f;
}

}  // namespace
