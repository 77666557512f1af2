// The PNG writer: a file any decoder reads back to the same pixels, and a clean refusal for
// sizes that do not match or a place that cannot be written.

#include "engine/render/png_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "support/png_decode.h"
#include "support/temp_dir.h"

namespace {

TEST(PngWriter, WritesAFileThatDecodesToTheSamePixels) {
    TestSupport::TempDir dir;
    std::vector<std::uint8_t> rgba;
    // Red and alpha change with every pixel, and width differs from height, so swapped channels,
    // pixels or dimensions would show. Red peaks at 14 * 17 = 238, still within a byte.
    for (int i = 0; i < 5 * 3; ++i)
        rgba.insert(rgba.end(), {static_cast<std::uint8_t>(i * 17), 7, 200,
                                 static_cast<std::uint8_t>(255 - i)});
    const std::string path = (std::filesystem::path(dir.Path()) / "shot.png").string();
    ASSERT_TRUE(Engine::WritePng(path, 5, 3, rgba));
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    int w = 0, h = 0;
    EXPECT_EQ(TestSupport::DecodePng(bytes, w, h), rgba);
    EXPECT_EQ(w, 5);
    EXPECT_EQ(h, 3);
    // A successful write must not leave a .tmp file beside the picture.
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
}

TEST(PngWriter, RefusesMismatchedSizesAndUnwritablePlaces) {
    TestSupport::TempDir dir;
    const std::string path = (std::filesystem::path(dir.Path()) / "x.png").string();
    const std::vector<std::uint8_t> four(4 * 4 * 4, 9);
    struct Case {
        int w, h;
        std::size_t bytes;
    };
    // At four bytes a pixel, 4x4 needs 64 and gets 63, and 4x5 needs 80 and gets 64. For 0x4 the
    // byte count does match, so the zero width alone must cause the refusal.
    for (const Case& c : {Case{4, 4, 63}, Case{0, 4, 0}, Case{-2, 4, 32}, Case{4, 5, 64}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        EXPECT_FALSE(Engine::WritePng(path, c.w, c.h, std::vector<std::uint8_t>(c.bytes)));
        EXPECT_TRUE(Engine::EncodePng(c.w, c.h, std::vector<std::uint8_t>(c.bytes)).empty());
    }
    // The four refused writes share this path, so one check covers them all.
    EXPECT_FALSE(std::filesystem::exists(path));
    // The buffer fits 4x4 here, which leaves the missing folder as the only reason to fail.
    EXPECT_FALSE(Engine::WritePng((dir.Path() / "no/such/folder/x.png").string(), 4, 4, four));
}

}  // namespace
