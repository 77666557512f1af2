#pragma once
// GlyphAtlas: DejaVu Sans rasterised once by SDL2_ttf into the texture atlas, and the layout
// of a line of text from it. Covers the letters the game's languages write with - ASCII,
// Latin-1 and Latin Extended-A (German, French, Spanish, Italian, Portuguese, and the long
// pseudo-language's accents), Cyrillic (Russian), and the dashes, quotes and ellipsis of General
// Punctuation; any other character shows as '?'. Glyphs are rasterised large and drawn scaled
// (mipmapped), so one set serves world labels a few pixels tall and UI titles alike.

#include <array>
#include <cstddef>
#include <cstdint>
#include <glm/vec2.hpp>
#include <string>
#include <string_view>

#include "engine/render/texture_atlas.h"

namespace Engine {

class GlyphAtlas {
public:
    struct Range {
        std::uint32_t first, last;
    };
    static constexpr std::array<Range, 4> kRanges{
        {{0x20, 0x17F}, {0x400, 0x45F}, {0x2010, 0x2027}, {0x20AC, 0x20AC}}};
    static constexpr std::size_t kGlyphs =
        (0x17F - 0x20 + 1) + (0x45F - 0x400 + 1) + (0x2027 - 0x2010 + 1) + 1;
    // Whether the atlas holds a cell for the character (the font may still lack it).
    static bool Covers(std::uint32_t codepoint);

    struct Glyph {
        AtlasRect rect;        // the glyph's cell: full line height, from the pen position
        float advance = 0.0f;  // pixels at the rasterised size
        bool present = false;
    };

    // False with `error` set when the font or SDL2_ttf cannot be had. ASCII always, Latin-1
    // unless `letters` (the language's) holds letters of another alphabet, and of the other
    // covered characters only those in `letters`: one atlas does not hold them all beside the
    // game's pictures.
    bool Build(TextureAtlas& atlas, std::string& error, int pixelHeight = 80, bool bold = true,
               std::u32string_view letters = {});

    bool Ready() const { return lineHeight_ > 0; }
    // Pixels from the top of a cell to the bottom, at the rasterised size.
    float LineHeight() const { return lineHeight_; }
    const Glyph& Get(std::uint32_t codepoint) const;
    // Width of a line drawn `height` tall.
    float Measure(std::string_view text, float height) const;

    // Calls f(glyph, left, scale) for each character: `left` the pen's offset from the line's
    // start in output units, `scale` output units per rasterised pixel.
    template <class F>
    void Layout(std::string_view text, float height, F f) const {
        if (!Ready()) return;
        const float scale = height / lineHeight_;
        float pen = 0.0f;
        for (std::size_t i = 0; i < text.size();) {
            const Glyph& g = Get(NextCodepoint(text, i));
            f(g, pen, scale);
            pen += g.advance * scale;
        }
    }

    // UTF-8 decoding (engine/text/utf8.h), here for the layout's callers.
    static std::uint32_t NextCodepoint(std::string_view text, std::size_t& i);

private:
    // The cell of a covered character, kGlyphs for one not covered.
    static std::size_t Index(std::uint32_t codepoint);

    std::array<Glyph, kGlyphs> glyphs_{};
    float lineHeight_ = 0.0f;
};

}  // namespace Engine
