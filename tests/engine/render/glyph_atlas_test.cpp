// The glyph atlas: DejaVu Sans rasterised into the atlas, text measured from it, and UTF-8
// read safely whatever bytes a label holds.

#include "engine/render/glyph_atlas.h"

#include <gtest/gtest.h>

namespace {

using Engine::GlyphAtlas;

TEST(GlyphAtlas, DecodesUtf8AndNeverReadsPastTheEnd) {
    struct Case {
        std::string text;
        std::vector<std::uint32_t> codepoints;
    };
    const Case cases[] = {
        {"A%", {'A', '%'}},
        {"\xC3\xA9t\xC3\xA9", {0xE9, 't', 0xE9}},  // été
        {"\xE2\x82\xAC", {0x20AC}},                // €
        {"\xF0\x9F\x98\x80", {0x1F600}},           // an emoji
        {"\xC3", {'?'}},                           // cut short
        {"\xE2\x82", {'?', '?'}},                  // cut short, then a lone byte
        {"\x80x", {'?', 'x'}},                     // a stray continuation byte
        {"\xC3(", {'?', '('}},                     // a broken sequence
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<std::uint32_t> got;
        for (std::size_t i = 0; i < c.text.size();)
            got.push_back(GlyphAtlas::NextCodepoint(c.text, i));
        EXPECT_EQ(got, c.codepoints);
    }
}

TEST(GlyphAtlas, RasterisesTheFontAndMeasuresLines) {
    Engine::TextureAtlas atlas(1024);
    GlyphAtlas glyphs;
    std::string error;
    ASSERT_TRUE(glyphs.Build(atlas, error, 40)) << error;
    EXPECT_GT(glyphs.LineHeight(), 30.0f);
    EXPECT_TRUE(glyphs.Get('%').present);
    EXPECT_GT(glyphs.Get('W').rect.size.x, glyphs.Get('i').rect.size.x);
    // Width grows with the text and scales with the height asked for.
    const float one = glyphs.Measure("66%", 1.0f);
    EXPECT_GT(one, 1.0f);
    EXPECT_NEAR(glyphs.Measure("66%", 2.0f), 2.0f * one, 1e-4f);
    EXPECT_GT(glyphs.Measure("100%", 1.0f), one);
    EXPECT_FLOAT_EQ(glyphs.Measure("", 1.0f), 0.0f);
    // Characters outside the atlas show as '?'.
    EXPECT_FLOAT_EQ(glyphs.Measure("\xE2\x82\xAC", 1.0f), glyphs.Measure("?", 1.0f));
}

}  // namespace
