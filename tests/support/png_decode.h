#pragma once
// Reads back the PNG files the program writes (8-bit RGBA, rows unfiltered): every chunk's CRC
// is checked and the image data inflated. Failures are test failures.

#include <cstdint>
#include <filesystem>
#include <vector>

namespace TestSupport {

// RGBA rows from the top; `w` and `h` from the header.
std::vector<std::uint8_t> DecodePng(const std::vector<std::uint8_t>& png, int& w, int& h);
std::vector<std::uint8_t> ReadPngFile(const std::filesystem::path& path, int& w, int& h);

struct Rgba {
    int r, g, b, a;
};
// The pixel at a fraction of the picture's width and height, from the top left.
Rgba PixelAt(const std::vector<std::uint8_t>& rgba, int w, int h, float fx, float fy);

}  // namespace TestSupport
