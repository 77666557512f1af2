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
    // The letters of the shipped languages beyond Latin-1, as a language asks for them.
    ASSERT_TRUE(glyphs.Build(atlas, error, 40, true, U"ßŦЖ–")) << error;
    EXPECT_GT(glyphs.LineHeight(), 30.0f);
    EXPECT_TRUE(glyphs.Get('%').present);
    EXPECT_GT(glyphs.Get('W').rect.size.x, glyphs.Get('i').rect.size.x);
    // Width grows with the text and scales with the height asked for.
    const float one = glyphs.Measure("66%", 1.0f);
    EXPECT_GT(one, 1.0f);
    EXPECT_NEAR(glyphs.Measure("66%", 2.0f), 2.0f * one, 1e-4f);
    EXPECT_GT(glyphs.Measure("100%", 1.0f), one);
    EXPECT_FLOAT_EQ(glyphs.Measure("", 1.0f), 0.0f);
    // The letters of every shipped language are there: ß, Ŧ (Latin Extended-A), Ж, the en dash.
    for (std::uint32_t cp : {0xDFu, 0x166u, 0x416u, 0x2013u}) {
        SCOPED_TRACE(cp);
        EXPECT_TRUE(glyphs.Get(cp).present);
        EXPECT_NE(glyphs.Get(cp).rect.uvMin, glyphs.Get('?').rect.uvMin);
    }
    // Characters outside the atlas show as '?' (a CJK one, a Cyrillic one not asked for).
    EXPECT_FLOAT_EQ(glyphs.Measure("\xE4\xB8\xAD", 1.0f), glyphs.Measure("?", 1.0f));
    EXPECT_FLOAT_EQ(glyphs.Measure("Я", 1.0f), glyphs.Measure("?", 1.0f));
    // Get() of a character the atlas lacks is the '?' glyph.
    const auto has = [](const GlyphAtlas& g, std::uint32_t cp) {
        return g.Get(cp).rect.uvMin != g.Get('?').rect.uvMin;
    };
    EXPECT_FALSE(has(glyphs, 0xE9)) << "é: a Cyrillic language leaves Latin-1 out";
    // A language in the Latin alphabet keeps all of Latin-1.
    Engine::TextureAtlas latinAtlas(1024);
    GlyphAtlas latin;
    ASSERT_TRUE(latin.Build(latinAtlas, error, 40, true, U"Ŧ")) << error;
    EXPECT_TRUE(has(latin, 0xE9));
    EXPECT_TRUE(has(latin, 0x166));
    EXPECT_FALSE(has(latin, 0x416));
}

}  // namespace
