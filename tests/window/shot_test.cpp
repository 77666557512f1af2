// `roperumble shot`: frames played in SDL's offscreen driver, the last saved as a PNG — with no
// display at all.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

#include "support/run_program.h"
#include "support/temp_dir.h"

namespace {

std::uint32_t Big32(const std::vector<unsigned char>& b, std::size_t at) {
    return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) |
           (std::uint32_t{b[at + 2]} << 8) | b[at + 3];
}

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

    std::ifstream in(png, std::ios::binary);
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), {}};
    ASSERT_GT(bytes.size(), 33u);
    const std::array<unsigned char, 8> signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    EXPECT_TRUE(std::equal(signature.begin(), signature.end(), bytes.begin()));
    EXPECT_EQ(std::string(bytes.begin() + 12, bytes.begin() + 16), "IHDR");
    EXPECT_EQ(Big32(bytes, 16), 270u);
    EXPECT_EQ(Big32(bytes, 20), 480u);
    // Uncompressed RGBA: at least every pixel and its row's filter byte.
    EXPECT_GE(bytes.size(), (270u * 4 + 1) * 480u);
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
