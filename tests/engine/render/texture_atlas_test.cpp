// The atlas packs pictures once: painting one again (a level built anew registers its art
// again) must not eat more of it.

#include "engine/render/texture_atlas.h"

#include <gtest/gtest.h>

#include <vector>

TEST(TextureAtlas, APictureAddedAgainReusesItsPlaceWithTheNewPixels) {
    Engine::TextureAtlas atlas(128, 2);
    std::vector<std::uint8_t> red(40 * 40 * 4, 0), blue(40 * 40 * 4, 0);
    for (std::size_t i = 0; i < red.size(); i += 4) red[i] = blue[i + 2] = 255;

    ASSERT_TRUE(atlas.AddNamed("badge", 40, 40, red.data()));
    const Engine::AtlasRect first = *atlas.Find("badge");
    // Far more re-adds than the atlas could hold as new pictures.
    for (int i = 0; i < 50; ++i) ASSERT_TRUE(atlas.AddNamed("badge", 40, 40, blue.data()));
    const Engine::AtlasRect& again = *atlas.Find("badge");
    EXPECT_EQ(again.origin, first.origin);
    EXPECT_EQ(again.uvMin, first.uvMin);
    const std::size_t at = (static_cast<std::size_t>(again.origin.y) * 128 + again.origin.x) * 4;
    EXPECT_EQ(atlas.Pixels()[at], 0);
    EXPECT_EQ(atlas.Pixels()[at + 2], 255);

    // A new size is a new picture; a full atlas says so.
    EXPECT_TRUE(atlas.AddNamed("badge", 30, 30, red.data()));
    EXPECT_FALSE(atlas.AddNamed("huge", 200, 10, red.data()));
}
