// The atlas's mipmaps are recomputed and uploaded a band of rows at a time: what the bands
// give must be what the whole chain computed afresh gives, or a picture registered after
// start-up would blur into stale pixels at a distance.

#include "engine/render/mip_chain.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

std::vector<std::uint8_t> Picture(int w, int h, int seed) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * h * 4);
    for (std::size_t i = 0; i < rgba.size(); ++i)
        rgba[i] = static_cast<std::uint8_t>((i * 37 + static_cast<std::size_t>(seed) * 91) % 251);
    return rgba;
}

// A texture as the renderer's uploads leave it: only the bands' rows written.
struct Uploaded {
    std::vector<std::vector<std::uint8_t>> levels;
    std::vector<std::vector<bool>> written;
    void Apply(const std::vector<Engine::MipChain::Band>& bands) {
        for (const Engine::MipChain::Band& b : bands) {
            if (levels.size() <= static_cast<std::size_t>(b.level)) {
                levels.resize(static_cast<std::size_t>(b.level) + 1);
                written.resize(levels.size());
            }
            auto& level = levels[static_cast<std::size_t>(b.level)];
            auto& rows = written[static_cast<std::size_t>(b.level)];
            level.resize(static_cast<std::size_t>(b.size) * b.size * 4);
            rows.resize(static_cast<std::size_t>(b.size));
            const std::size_t row = static_cast<std::size_t>(b.size) * 4;
            std::memcpy(&level[static_cast<std::size_t>(b.first) * row], b.pixels,
                        static_cast<std::size_t>(b.end - b.first) * row);
            for (int y = b.first; y < b.end; ++y) rows[static_cast<std::size_t>(y)] = true;
        }
    }
};

}  // namespace

TEST(MipChain, BandsUploadedOneAfterAnotherEqualTheWholeChainMadeAfresh) {
    Engine::TextureAtlas atlas(64, 2);
    Engine::MipChain bands;
    Uploaded texture;
    // The start-up's upload, then pictures added later on shelves lower down, and one painted
    // again in its place on the first shelf.
    const auto a = Picture(20, 9, 1), b = Picture(30, 13, 2), c = Picture(12, 5, 3);
    ASSERT_TRUE(atlas.AddNamed("a", 20, 9, a.data()));
    texture.Apply(bands.Update(atlas, {0, atlas.UsedRows().end}));
    (void)atlas.TakeChangedRows();
    ASSERT_TRUE(atlas.AddNamed("b", 30, 13, b.data()));
    ASSERT_TRUE(atlas.AddNamed("c", 12, 5, c.data()));
    texture.Apply(bands.Update(atlas, atlas.TakeChangedRows()));
    const auto a2 = Picture(20, 9, 4);
    ASSERT_TRUE(atlas.AddNamed("a", 20, 9, a2.data()));
    const Engine::TextureAtlas::Rows again = atlas.TakeChangedRows();
    EXPECT_LT(again.end, atlas.UsedRows().end);  // only the first shelf's rows
    texture.Apply(bands.Update(atlas, again));
    EXPECT_EQ(atlas.TakeChangedRows().first, atlas.TakeChangedRows().end);  // taken: none left

    Engine::MipChain whole;
    (void)whole.Update(atlas, {0, atlas.Size()});
    ASSERT_EQ(whole.Levels(), 7);  // 64 down to 1
    for (int level = 0; level < whole.Levels(); ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        const std::vector<std::uint8_t>& want = level == 0 ? atlas.Pixels() : whole.Level(level);
        const int size = atlas.Size() >> level;
        ASSERT_EQ(texture.levels.size(), static_cast<std::size_t>(whole.Levels()));
        const auto& got = texture.levels[static_cast<std::size_t>(level)];
        // Every row a filter can reach from a picture (a picture's row or its neighbour) is
        // uploaded and holds what it should.
        const std::size_t row = static_cast<std::size_t>(size) * 4;
        const auto rowAt = [&](int y) { return want.begin() + static_cast<std::ptrdiff_t>(y * row); };
        const auto clear = [&](int y) {
            return y < 0 || y >= size ||
                   std::all_of(rowAt(y), rowAt(y) + static_cast<std::ptrdiff_t>(row),
                               [](std::uint8_t v) { return v == 0; });
        };
        for (int y = 0; y < size; ++y) {
            const bool written =
                texture.written[static_cast<std::size_t>(level)][static_cast<std::size_t>(y)];
            if (clear(y - 1) && clear(y) && clear(y + 1)) continue;
            ASSERT_TRUE(written) << "row " << y << " is read by a filter but never uploaded";
            ASSERT_TRUE(std::equal(rowAt(y), rowAt(y) + static_cast<std::ptrdiff_t>(row),
                                   got.begin() + static_cast<std::ptrdiff_t>(y * row)))
                << "row " << y;
        }
    }
}
