// `roperumble shot`: frames played in SDL's offscreen driver, the last saved as a PNG — with no
// display at all.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "support/png_decode.h"
#include "support/run_program.h"
#include "support/temp_dir.h"
#include "window/level_screen.h"

namespace {

TEST(Shot, SavesThePictureOfTheLastFrameWithNoDisplay) {
    TestSupport::TempDir dir;
    const auto png = dir.Path() / "level.png";
    const auto r = TestSupport::RunRoperumbleWithoutDisplay(
        "shot --out '" + png.string() + "' --frames 420 --size 270x480 --level 2 --autoplay " +
        "--data-dir '" + dir.Path().string() + "'");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("shot: " + png.string()), std::string::npos) << r.out;
    // 420 frames of 1/60 s: the fight, the opening and the autoplay's first throw.
    EXPECT_NE(r.err.find("play: level 2 ready"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("play: player shot"), std::string::npos) << r.err;

    int w = 0, h = 0;
    const std::vector<std::uint8_t> rgba = TestSupport::ReadPngFile(png, w, h);
    EXPECT_EQ(w, 270);
    EXPECT_EQ(h, 480);
    ASSERT_EQ(rgba.size(), 270u * 480u * 4u);
    ExpectTheLevelsScreen(rgba, w, h);
}

// A picture plays its level as its own: played through a win, on a save that has never seen
// the lesson, it writes nothing of the player's (no result, no level reached, no stars, no
// lesson seen) and shows no lesson.
TEST(Shot, APicturePlayedToAWinKeepsNoProgressAndShowsNoLesson) {
    TestSupport::TempDir dir;
    const std::string save = R"({"g_l": 5})";
    std::ofstream(dir.Path() / "settings.json") << save;
    const auto trace = dir.Path() / "t.jsonl";
    const auto r = TestSupport::RunRoperumbleWithoutDisplay(
        "shot --out '" + (dir.Path() / "end.png").string() + "' --frames 5200 --size 270x480 " +
        "--level 1 --autoplay --seed 3 --trace '" + trace.string() + "' --data-dir '" +
        dir.Path().string() + "'");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::ifstream in(trace);
    const std::string lines((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_NE(lines.find(R"("ev":"end","win":true)"), std::string::npos) << "the bot won";
    EXPECT_EQ(r.err.find("screen: lesson"), std::string::npos) << r.err;
    std::ifstream kept(dir.Path() / "settings.json");
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>()),
              save);
}

TEST(Shot, AFileThatCannotBeWrittenIsAFailureNotASuccess) {
    TestSupport::TempDir dir;
    std::ofstream(dir.Path() / "a-file") << "not a folder";
    const auto r = TestSupport::RunRoperumbleWithoutDisplay(
        "shot --out '" + (dir.Path() / "a-file/x.png").string() + "' --frames 2 --data-dir '" +
        dir.Path().string() + "'");
    EXPECT_EQ(r.exitCode, 1);
    // Found before the frames are played.
    EXPECT_NE(r.err.find("cannot write " + (dir.Path() / "a-file/x.png").string()),
              std::string::npos)
        << r.err;
    EXPECT_EQ(r.err.find("play: level"), std::string::npos) << r.err;
}

// The picture goes where a link leads, and the link stays; a FIFO in its place is refused
// before any frame is played (opening it would wait for a reader for ever) and stays a FIFO.
TEST(Shot, WritesThroughALinkAndRefusesAFifoLeavingBothInPlace) {
    TestSupport::TempDir dir;
    const std::string dataDir = " --data-dir '" + dir.Path().string() + "'";
    std::filesystem::create_directory(dir.Path() / "pictures");
    std::ofstream(dir.Path() / "pictures/real.png") << "an old picture";
    const auto link = dir.Path() / "link.png";
    std::filesystem::create_symlink("pictures/real.png", link);
    const auto linked = TestSupport::RunRoperumbleWithoutDisplay(
        "shot --out '" + link.string() + "' --frames 2 --size 270x480" + dataDir);
    ASSERT_EQ(linked.exitCode, 0) << linked.err;
    ASSERT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(std::filesystem::read_symlink(link), "pictures/real.png");
    int w = 0, h = 0;
    EXPECT_EQ(TestSupport::ReadPngFile(dir.Path() / "pictures/real.png", w, h).size(),
              270u * 480u * 4u);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path() / "pictures"),
                            std::filesystem::directory_iterator()),
              1);

    const auto fifo = dir.Path() / "pipe.png";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const auto piped = TestSupport::RunRoperumbleWithoutDisplay(
        "shot --out '" + fifo.string() + "' --frames 2 --size 270x480" + dataDir);
    EXPECT_EQ(piped.exitCode, 2);
    EXPECT_EQ(piped.err, "roperumble: " + fifo.string() +
                             ": a FIFO (named pipe), not a regular file: nothing was written to "
                             "it (--out)\n");
    EXPECT_TRUE(std::filesystem::is_fifo(std::filesystem::symlink_status(fifo)));
}

// The disk fills while the picture is written (a file size limit makes the write fail as a full
// disk would): the same "cannot write" line and exit 1, the old picture whole, no temp file.
TEST(Shot, AFullDiskLeavesTheOldPictureAndNoPartOfTheNewOne) {
    TestSupport::TempDir dir;
    const auto png = dir.Path() / "level.png";
    std::ofstream(png) << "the old picture";
    // SIGXFSZ ignored in the shell stays ignored in the program it starts.
    const std::string command = "trap '' XFSZ; ulimit -f 8; env -u DISPLAY -u WAYLAND_DISPLAY " +
                                TestSupport::RoperumblePath() + " shot --out '" + png.string() +
                                "' --frames 2 --size 270x480 --data-dir '" +
                                (dir.Path() / "data").string() + "' 2>'" +
                                (dir.Path() / "err").string() + "' >/dev/null";
    const int status = std::system(("sh -c \"" + command + "\"").c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    std::ifstream errIn(dir.Path() / "err");
    const std::string err{std::istreambuf_iterator<char>(errIn), {}};
    EXPECT_NE(err.find("roperumble: cannot write the picture to " + png.string() + " ("),
              std::string::npos)
        << err;
    std::ifstream in(png);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "the old picture");
    for (const auto& e : std::filesystem::directory_iterator(dir.Path()))
        EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos) << e.path();
}

}  // namespace
