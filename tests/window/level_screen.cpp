/*
 * Tests relative points and loose colour gaps, so one check serves pictures of differing size and
 * level.
 */
#include "window/level_screen.h"

#include <gtest/gtest.h>

#include <set>

#include "support/png_decode.h"

void ExpectTheLevelsScreen(const std::vector<std::uint8_t>& rgba, int w, int h) {
    const TestSupport::Rgba blue = TestSupport::PixelAt(rgba, w, h, 0.12f, 0.06f);
    const TestSupport::Rgba red = TestSupport::PixelAt(rgba, w, h, 0.88f, 0.06f);
    EXPECT_GT(blue.b, blue.r + 60) << blue.r << " " << blue.g << " " << blue.b;
    EXPECT_GT(red.r, red.b + 60) << red.r << " " << red.g << " " << red.b;
    std::set<std::uint32_t> colours;
    // Every 97th pixel is enough: a 270x480 picture gives 1337 samples, of which more than 50 must
    // differ in colour.
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4 * 97)
        colours.insert(std::uint32_t{rgba[i]} << 16 | std::uint32_t{rgba[i + 1]} << 8 |
                       rgba[i + 2]);
    EXPECT_GT(colours.size(), 50u) << "a picture, not a flat fill";
}
