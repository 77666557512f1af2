// How a caption sits in its box: its own size when it fits, shrunk to the box's width, never
// below the smallest readable size — two lines instead, and past the box only when even those
// do not fit.

#include "engine/render/text_fit.h"

#include <gtest/gtest.h>

#include "engine/render/glyph_atlas.h"
#include "engine/render/texture_atlas.h"

namespace {

using Engine::FitText;
using Engine::GlyphAtlas;

// Builds a glyph atlas and checks FitText against widths measured from that same atlas. Box widths
// are written as multiples of a measured width, so the cases hold whatever the font's own letter
// widths are. Every case then passes through one shared set of rules on line count, smallest
// height, line widths and unchanged text.
class TextFitTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(glyphs.Build(atlas, error, 40)) << error;
    }
    float Width(std::string_view text, float height) { return glyphs.Measure(text, height); }

    Engine::TextureAtlas atlas{1024};
    GlyphAtlas glyphs;
};

TEST_F(TextFitTest, ShrinksToTheBoxThenBreaksAtASpaceButNeverGoesBelowTheSmallest) {
    const std::string words = "ON TO THE NEXT LEVEL";
    const float wide = Width(words, 100.0f);  // one line, 100 tall
    struct Case {
        const char* what;
        std::string text;
        float wanted, boxWidth, boxHeight, smallest;
        int lines;
        float height;  // < 0: just check the rules below
    };
    // A box of zero size sets no limit. Text width scales with height, so in a box of wide * 0.2 a
    // single line would have to shrink to 20 * kTextFill, which is under the smallest height of
    // 20; the text breaks at a space instead.
    const Case cases[] = {
        {"fits as it is", words, 100.0f, wide * 2.0f, 200.0f, 20.0f, 1, 100.0f},
        {"no box", words, 100.0f, 0.0f, 0.0f, 20.0f, 1, 100.0f},
        {"shrunk to the width", words, 100.0f, wide, 200.0f, 20.0f, 1, 100.0f * Engine::kTextFill},
        {"no taller than its box", words, 100.0f, wide * 2.0f, 60.0f, 20.0f, 1, 60.0f},
        {"asked smaller than readable", words, 10.0f, wide * 2.0f, 200.0f, 20.0f, 1, 20.0f},
        {"two lines rather than unreadable", words, 100.0f, wide * 0.2f, 200.0f, 20.0f, 2, -1.0f},
        {"one word too long: the smallest, past the box", "UNBREAKABLE", 100.0f,
         Width("UNBREAKABLE", 100.0f) * 0.1f, 200.0f, 20.0f, 1, 20.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Engine::TextFit fit =
            FitText(glyphs, c.text, c.wanted, c.boxWidth, c.boxHeight, c.smallest);
        ASSERT_EQ(fit.lineCount, c.lines);
        if (c.height >= 0.0f) {
            EXPECT_NEAR(fit.height, c.height, 0.01f);
        }
        EXPECT_GE(fit.height, c.smallest);
        std::string joined;
        for (int i = 0; i < fit.lineCount; ++i) {
            EXPECT_NEAR(fit.lines[static_cast<std::size_t>(i)].width,
                        Width(fit.LineText(c.text, i), fit.height), 0.01f);
            // The break swallows the space it falls on, so one is put back before the second line.
            joined += (i ? " " : "") + std::string(fit.LineText(c.text, i));
        }
        EXPECT_EQ(joined, c.text) << "nothing lost, nothing added";
        // Only the two-line case is held to its box here, because the single long word has no
        // space to break at and runs past the edge.
        if (c.lines == 2) {
            EXPECT_LE(fit.width, c.boxWidth * Engine::kTextFill + 0.01f);
            EXPECT_LE(fit.TotalHeight(), c.boxHeight);
        }
    }
}

}  // namespace
