// `roperumble shot`: frames played in SDL's offscreen driver, the last saved as a PNG — with no
// display at all.

#include <gtest/gtest.h>

#include <cstdint>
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

TEST(Shot, AFileThatCannotBeWrittenIsAFailureNotASuccess) {
    TestSupport::TempDir dir;
    std::ofstream(dir.Path() / "a-file") << "not a folder";
    const auto r = TestSupport::RunRoperumbleWithoutDisplay(
        "shot --out '" + (dir.Path() / "a-file/x.png").string() + "' --frames 2 --data-dir '" +
        dir.Path().string() + "'");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("cannot write the picture"), std::string::npos) << r.err;
}

}  // namespace
