// Replays end to end: a recorded sim match plays again to the digest sim printed, a file this
// data cannot replay is refused with one line, and the kept regression replays still play the
// way they were recorded.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/data_command.h"
#include "app/replay_command.h"
#include "replay/replay_file.h"
#include "support/run_program.h"
#include "support/temp_dir.h"
#include "support/text_tools.h"

namespace {

using TestSupport::LineStartingWith;

using TestSupport::RunRoperumble;

std::string Assets() {
    return std::string(RR_SOURCE_DIR) + "/assets";
}

std::string Quote(const std::filesystem::path& p) {
    return "'" + p.string() + "'";
}

TEST(Replay, ARecordedSimRunReplaysHeadlessToTheDigestSimPrinted) {
    TestSupport::TempDir dir;
    const auto file = dir.Path() / "two.replay";
    const auto sim = RunRoperumble(
        "sim --autoplay --matches 2 --level 2 --seed 11 --digest "
        "--record " +
        Quote(file) + " --data-dir " + Quote(dir.Path()));
    ASSERT_EQ(sim.exitCode, 0) << sim.err;
    const std::string digest = LineStartingWith(sim.out, "digest: ");
    ASSERT_FALSE(digest.empty()) << sim.out;

    const auto replay = RunRoperumble("replay " + Quote(file) + " --headless");
    EXPECT_EQ(replay.exitCode, 0) << replay.err;
    EXPECT_EQ(replay.out, digest + "\n");
    EXPECT_EQ(replay.err.find("replay:"), std::string::npos) << replay.err;
}

TEST(Replay, AFileThisDataCannotReplayIsOneLineAndExitTwo) {
    TestSupport::TempDir dir;
    const auto file = dir.Path() / "one.replay";
    ASSERT_EQ(RunRoperumble("sim --autoplay --level 1 --seed 2 --max-seconds 3 --record " +
                            Quote(file) + " --data-dir " + Quote(dir.Path()))
                  .exitCode,
              0);
    std::string text;
    {
        std::ifstream in(file);
        std::stringstream ss;
        ss << in.rdbuf();
        text = ss.str();
    }
    // The same designer data but for one changed byte: another hash.
    const auto other = dir.Path() / "assets";
    std::filesystem::copy(Assets(), other, std::filesystem::copy_options::recursive);
    { std::ofstream(other / "GameData.json", std::ios::app) << "\n"; }
    auto write = [&](const char* name, const std::string& content) {
        std::ofstream(dir.Path() / name, std::ios::binary) << content;
        return dir.Path() / name;
    };
    const auto v2 = write("v2.replay", "roperumble-replay 2\n" + text.substr(text.find('\n') + 1));
    const auto cut = write("cut.replay", text.substr(0, text.size() / 2));
    // Recorded in the browser: the desktop build's maths would play it another way.
    std::string web = text;
    const std::size_t build = web.find("\nbuild ") + 1;
    web.replace(build, web.find('\n', build) - build, "build wasm32-musl");
    const auto otherBuild = write("web.replay", web);
    struct Case {
        std::string args;
        std::string says;
    } cases[] = {
        {Quote(file) + " --headless --assets " + Quote(other), "recorded with other designer data"},
        {Quote(v2) + " --headless", "v2.replay: line 1: made in replay format version 2"},
        {Quote(cut) + " --headless", "cut.replay: line "},
        {Quote(otherBuild) + " --headless", "web.replay: recorded on the wasm32-musl build"},
        {Quote(dir.Path() / "none.replay") + " --headless", "none.replay: cannot be read"},
        {Quote(cut), "cut.replay: line "},  // the window refuses it the same way
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const auto r = RunRoperumble("replay " + c.args);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_TRUE(r.out.empty()) << r.out;
    }
}

TEST(Replay, RecordingWhereNoFileCanBeWrittenIsRefusedBeforeAnyMatch) {
    TestSupport::TempDir dir;
    const std::string nowhere = Quote(dir.Path() / "no" / "such" / "folder.replay");
    struct Case {
        TestSupport::ProgramResult run;
        int exitCode;  // 2: the path names no file to write; 1: it cannot be written there
        std::string says;
    } cases[] = {
        {RunRoperumble("sim --autoplay --record " + nowhere), 1, "folder.replay"},
        {TestSupport::RunRoperumbleWithoutDisplay("play --level 1 --record " + nowhere), 1,
         "folder.replay"},
        {RunRoperumble("sim --autoplay --record " + Quote(dir.Path())), 2, "a folder"},
        // More matches than a file holds: refused before the first, not after them all.
        {RunRoperumble("sim --autoplay --matches 100001 --record " +
                       Quote(dir.Path() / "many.replay")),
         2, "at most 100000 matches"},
        // A match whose data may change under it is no replay.
        {TestSupport::RunRoperumbleWithoutDisplay("play --level 1 --watch --record " +
                                                  Quote(dir.Path() / "w.replay")),
         2, "--record and --watch do not go together"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        EXPECT_EQ(c.run.exitCode, c.exitCode) << c.run.err;
        EXPECT_NE(c.run.err.find(c.says), std::string::npos) << c.run.err;
        EXPECT_NE(c.run.err.find("--record"), std::string::npos) << c.run.err;
        EXPECT_EQ(c.run.out.find("match 1"), std::string::npos) << "no match was played";
    }
}

// A sim match ends with its result panel: a file asking for far more frames (three matches of
// a day each in 600 bytes) plays each to its end and no further, to the digest as recorded,
// and a file asking for more than a day of frames in all is refused at once.
TEST(Replay, AMatchStopsAtItsEndAndAFileMayAskForADayOfFramesInAll) {
    TestSupport::TempDir dir;
    const std::string kept = std::string(RR_SOURCE_DIR) + "/tests/e2e/replays/level1_seed1.replay";
    const auto original = RunRoperumble("replay " + Quote(kept) + " --headless");
    ASSERT_EQ(original.exitCode, 0) << original.err;  // recorded with the every-file hash
    std::string text = TestSupport::Slurp(kept);
    const auto at = text.find(" frames ");
    ASSERT_NE(at, std::string::npos) << text;
    const auto end = text.find(' ', at + 8);
    text.replace(at, end - at + 1, " frames 1728000 ");  // eight hours
    const auto longer = dir.Path() / "longer.replay";
    std::ofstream(longer, std::ios::binary) << text;
    const auto played = RunRoperumble("replay " + Quote(longer) + " --headless");
    EXPECT_EQ(played.exitCode, 0) << played.err;
    EXPECT_EQ(played.out, original.out);

    const std::string header = text.substr(0, text.find("match "));
    const std::string match =
        "match sim level 1 seed 5 frames 5184000 digest 0000000000000001\n"
        "hand 0 0 0 1 0 0\ndt 0 0.016666666666666666\nscreen 0 1080 1920\nend\n";
    const auto days = dir.Path() / "days.replay";
    std::ofstream(days, std::ios::binary) << header + match + match + match;
    const auto refused = RunRoperumble("replay " + Quote(days) + " --headless");
    EXPECT_EQ(refused.exitCode, 2);
    // The second match's first line is where the day runs out.
    const auto secondMatchLine = std::count(header.begin(), header.end(), '\n') + 5 + 1;
    EXPECT_NE(refused.err.find("line " + std::to_string(secondMatchLine) +
                               ": the matches ask for more than a replay file holds"),
              std::string::npos)
        << refused.err;
    EXPECT_EQ(std::count(refused.err.begin(), refused.err.end(), '\n'), 1) << refused.err;
}

// The kept replays: recorded by scripts/record_test_replays.sh, run it again when a change to
// the rules, the input or the designer data makes them play another way.
TEST(Replay, TheKeptRegressionReplaysPlayToTheirRecordedDigests) {
    std::ostringstream none;
    const auto data = App::LoadGameDataForPlay(Assets(), none);
    ASSERT_TRUE(data) << none.str();
    // Files recorded before the hash left out non-designer files took every file's.
    const std::uint64_t hash = App::DesignerDataHash(Assets()).value();
    const std::uint64_t everyFile = App::DesignerDataHashOfEveryFile(Assets()).value();
    int files = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(RR_SOURCE_DIR) + "/tests/e2e/replays")) {
        if (entry.path().extension() != ".replay") continue;
        ++files;
        SCOPED_TRACE(entry.path().filename().string());
        std::string error;
        const auto replay = App::LoadReplay(entry.path(), error);
        ASSERT_TRUE(replay) << error;
        ASSERT_TRUE(replay->dataHash == hash || replay->dataHash == everyFile)
            << "the designer data changed since it was recorded: scripts/record_test_replays.sh";
        for (const App::ReplayMatch& match : replay->matches)
            EXPECT_EQ(App::ReplayMatchHeadless(data, match), match.digest)
                << "it plays another way now; if the change meant it, "
                   "scripts/record_test_replays.sh records the replays again";
    }
    EXPECT_GE(files, 1);
}

}  // namespace
