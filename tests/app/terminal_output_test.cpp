// What the program prints: results alone on stdout, the game's own debug lines on the terminal
// only with --verbose, no line of megabytes from a broken file, and one line and exit 1 when a
// file-size limit stops a write, with nothing half written left behind. `shot`, which draws, is
// in tests/window/shot_output_test.cpp.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/log/long_line.h"
#include "support/run_program.h"
#include "support/temp_dir.h"
#include "support/text_tools.h"

namespace {

namespace fs = std::filesystem;
using TestSupport::Lines;
using TestSupport::RunRoperumble;

bool HasLine(const std::string& text, const std::string& line) {
    const std::vector<std::string> lines = Lines(text);
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

std::vector<std::string> TempFilesIn(const fs::path& dir) {
    std::vector<std::string> found;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        if (e.path().filename().string().find(".tmp-") != std::string::npos)
            found.push_back(e.path().string());
    return found;
}

// The level number a match picks is a debug line of the game's ("<color=cyan>1</color>", the
// tags left out off a terminal): on stderr with --verbose only; stdout holds the results.
TEST(TerminalOutput, DebugLinesNeedVerboseAndStdoutHoldsOnlyResults) {
    TestSupport::TempDir dir;
    const std::string sim =
        "sim --autoplay --matches 1 --seed 1 --data-dir '" + dir.Path().string() + "'";
    const auto quiet = RunRoperumble(sim);
    ASSERT_EQ(quiet.exitCode, 0) << quiet.err;
    EXPECT_FALSE(HasLine(quiet.err, "1")) << quiet.err;
    const std::vector<std::string> out = Lines(quiet.out);
    ASSERT_EQ(out.size(), 2u) << quiet.out;
    EXPECT_EQ(out[0].rfind("match 1: ", 0), 0u) << quiet.out;
    EXPECT_EQ(out[1].rfind("summary: ", 0), 0u) << quiet.out;

    const auto verbose = RunRoperumble(sim + " --verbose");
    ASSERT_EQ(verbose.exitCode, 0) << verbose.err;
    EXPECT_TRUE(HasLine(verbose.err, "1")) << verbose.err;
    EXPECT_EQ(Lines(verbose.out).size(), 2u) << verbose.out;
}

// A level file cut off inside a 15 MB string, and an argument of 100 kB: each problem is one
// line of a few hundred bytes that still names the file (or the argument) first.
TEST(TerminalOutput, AnOverlongProblemIsOneShortLine) {
    TestSupport::TempDir dir;
    const fs::path assets = dir.Path() / "assets";
    fs::copy(fs::path(RR_SOURCE_DIR) / "assets", assets, fs::copy_options::recursive);
    std::ofstream(assets / "levels" / "Level01.json", std::ios::trunc)
        << "{\n  \"levelID\": \"" << std::string(15u << 20, 'x');
    const auto validate = RunRoperumble("data validate '" + assets.string() + "'");
    EXPECT_EQ(validate.exitCode, 2);
    ASSERT_FALSE(validate.err.empty());
    for (const std::string& line : Lines(validate.err))
        EXPECT_LE(line.size(), Engine::kMaxLineLength) << line.substr(0, 200);
    EXPECT_NE(validate.err.find("Level01.json: /: not valid JSON"), std::string::npos)
        << validate.err.substr(0, 400);

    const auto argument = RunRoperumble("sim --matches " + std::string(100000, '7') + "x");
    EXPECT_EQ(argument.exitCode, 2);
    ASSERT_EQ(Lines(argument.err).size(), 1u);
    EXPECT_LE(argument.err.size(), Engine::kMaxLineLength + 80) << argument.err.substr(0, 200);
    EXPECT_NE(argument.err.find("--matches"), std::string::npos) << argument.err.substr(0, 400);
}

// `ulimit -f 2` (1 kB): the first write past it used to kill the program with SIGXFSZ and
// leave the temp file. Now each file that cannot be written whole is one line naming it, exit
// 1, and neither the file nor a temp file is there.
TEST(TerminalOutput, AFileSizeLimitIsOneLineAndExit1AndLeavesNoTempFile) {
    struct Case {
        const char* args;  // FILE stands for the file written
        const char* file;
    };
    const Case cases[] = {
        {"sim --autoplay --matches 2 --record FILE", "a.replay"},
        {"sim --autoplay --matches 2 --trace FILE", "t.jsonl"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        TestSupport::TempDir dir;
        const fs::path file = dir.Path() / c.file;
        std::string args = c.args;
        args.replace(args.find("FILE"), 4, "'" + file.string() + "'");
        const auto r = TestSupport::RunRoperumbleAfter(
            "ulimit -f 2; ", args + " --data-dir '" + dir.Path().string() + "'");
        EXPECT_EQ(r.exitCode, 1) << r.err;
        int failures = 0;
        for (const std::string& line : Lines(r.err)) {
            if (line.find("File too large") == std::string::npos) continue;
            ++failures;
            EXPECT_NE(line.find(file.string()), std::string::npos) << line;
        }
        EXPECT_EQ(failures, 1) << r.err;
        EXPECT_FALSE(fs::exists(fs::symlink_status(file)));
        EXPECT_EQ(TempFilesIn(dir.Path()), std::vector<std::string>{});
    }
}

}  // namespace
