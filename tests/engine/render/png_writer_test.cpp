// The PNG writer: a file any decoder reads back to the same pixels, and a clean refusal for
// sizes that do not match or a place that cannot be written.

#include "engine/render/png_writer.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "support/temp_dir.h"

namespace {

std::uint32_t U32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) |
           (std::uint32_t{b[at + 2]} << 8) | b[at + 3];
}

// Walks the chunks, checks every CRC and inflates the image data.
std::vector<std::uint8_t> Decode(const std::vector<std::uint8_t>& png, int& w, int& h) {
    std::vector<std::uint8_t> idat;
    EXPECT_EQ(png[0], 0x89);
    EXPECT_EQ(png[1], 'P');
    for (std::size_t at = 8; at + 12 <= png.size();) {
        const std::uint32_t len = U32(png, at);
        const std::string type(png.begin() + static_cast<long>(at) + 4,
                               png.begin() + static_cast<long>(at) + 8);
        const uLong crc = crc32(0L, png.data() + at + 4, len + 4);
        EXPECT_EQ(U32(png, at + 8 + len), crc) << type;
        if (type == "IHDR") {
            w = static_cast<int>(U32(png, at + 8));
            h = static_cast<int>(U32(png, at + 12));
            EXPECT_EQ(png[at + 16], 8);
            EXPECT_EQ(png[at + 17], 6);
        }
        if (type == "IDAT")
            idat.insert(idat.end(), png.begin() + static_cast<long>(at) + 8,
                        png.begin() + static_cast<long>(at + 8 + len));
        at += 12 + len;
    }
    std::vector<std::uint8_t> raw(static_cast<std::size_t>(w) * h * 4 + h);
    uLongf size = raw.size();
    EXPECT_EQ(uncompress(raw.data(), &size, idat.data(), idat.size()), Z_OK);
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < h; ++y) {
        const auto row = raw.begin() + static_cast<long>(y) * (w * 4 + 1);
        EXPECT_EQ(*row, 0);  // no filter
        pixels.insert(pixels.end(), row + 1, row + 1 + w * 4);
    }
    return pixels;
}

TEST(PngWriter, WritesAFileThatDecodesToTheSamePixels) {
    TestSupport::TempDir dir;
    std::vector<std::uint8_t> rgba;
    for (int i = 0; i < 5 * 3; ++i)
        rgba.insert(rgba.end(), {static_cast<std::uint8_t>(i * 17), 7, 200,
                                 static_cast<std::uint8_t>(255 - i)});
    const std::string path = (std::filesystem::path(dir.Path()) / "shot.png").string();
    ASSERT_TRUE(Engine::WritePng(path, 5, 3, rgba));
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    int w = 0, h = 0;
    EXPECT_EQ(Decode(bytes, w, h), rgba);
    EXPECT_EQ(w, 5);
    EXPECT_EQ(h, 3);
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
    for (const Case& c : {Case{4, 4, 63}, Case{0, 4, 0}, Case{-2, 4, 32}, Case{4, 5, 64}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        EXPECT_FALSE(Engine::WritePng(path, c.w, c.h, std::vector<std::uint8_t>(c.bytes)));
        EXPECT_TRUE(Engine::EncodePng(c.w, c.h, std::vector<std::uint8_t>(c.bytes)).empty());
    }
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_FALSE(Engine::WritePng((dir.Path() / "no/such/folder/x.png").string(), 4, 4, four));
}

}  // namespace
