/*
 * Turns PNG bytes into plain RGBA rows: it walks the chunks for the header and image data,
 * inflates the joined data, then strips the filter byte that leads each row. The checks are
 * EXPECTs, since gtest's ASSERT cannot be used in a function that returns a value, so decoding
 * goes on after a mismatch.
 */
#include "support/png_decode.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

namespace TestSupport {

namespace {

// PNG integers are big-endian: bytes 0, 0, 4, 56 give 4 * 256 + 56 = 1080.
std::uint32_t U32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) |
           (std::uint32_t{b[at + 2]} << 8) | b[at + 3];
}

}  // namespace

std::vector<std::uint8_t> DecodePng(const std::vector<std::uint8_t>& png, int& w, int& h) {
    std::vector<std::uint8_t> idat;
    EXPECT_EQ(png[0], 0x89);
    EXPECT_EQ(png[1], 'P');
    for (std::size_t at = 8; at + 12 <= png.size();) {
        const std::uint32_t len = U32(png, at);
        const std::string type(png.begin() + static_cast<long>(at) + 4,
                               png.begin() + static_cast<long>(at) + 8);
        // The CRC covers the chunk's type and data but not its length field.
        const uLong crc = crc32(0L, png.data() + at + 4, len + 4);
        EXPECT_EQ(U32(png, at + 8 + len), crc) << type;
        if (type == "IHDR") {
            w = static_cast<int>(U32(png, at + 8));
            h = static_cast<int>(U32(png, at + 12));
            EXPECT_EQ(png[at + 16], 8);
            EXPECT_EQ(png[at + 17], 6);
        }
        // Image data may be split over several IDAT chunks that form one zlib stream, so they are
        // joined before inflating.
        if (type == "IDAT")
            idat.insert(idat.end(), png.begin() + static_cast<long>(at) + 8,
                        png.begin() + static_cast<long>(at + 8 + len));
        at += 12 + len;
    }
    // One filter byte per row besides the pixels: 2 x 3 gives 2 * 3 * 4 + 3 = 27 bytes, with rows
    // at 0, 9 and 18.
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

std::vector<std::uint8_t> ReadPngFile(const std::filesystem::path& path, int& w, int& h) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    if (bytes.size() < 8) {
        ADD_FAILURE() << path << ": no PNG there";
        w = h = 0;
        return {};
    }
    return DecodePng(bytes, w, h);
}

Rgba PixelAt(const std::vector<std::uint8_t>& rgba, int w, int h, float fx, float fy) {
    // A fraction of 1.0 would land one past the end: width 100 gives 100, clamped to 99.
    const int x = std::clamp(static_cast<int>(fx * static_cast<float>(w)), 0, w - 1);
    const int y = std::clamp(static_cast<int>(fy * static_cast<float>(h)), 0, h - 1);
    const std::size_t at =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) *
        4;
    if (at + 3 >= rgba.size()) return {0, 0, 0, 0};
    return {rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]};
}

}  // namespace TestSupport
