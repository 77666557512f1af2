#pragma once
// GlyphAtlas: DejaVu Sans rasterised once by SDL2_ttf into the texture atlas, and the layout
// of a line of text from it. Covers printable ASCII and Latin-1; any other character shows
// as '?'. Glyphs are rasterised large and drawn scaled (mipmapped), so one set serves world
// labels a few pixels tall and UI titles alike.

#include <array>
#include <glm/vec2.hpp>
#include <string>
#include <string_view>

#include "engine/render/texture_atlas.h"

namespace Engine {

class GlyphAtlas {
public:
    static constexpr int kFirst = 32, kLast = 255;

    struct Glyph {
        AtlasRect rect;        // the glyph's cell: full line height, from the pen position
        float advance = 0.0f;  // pixels at the rasterised size
        bool present = false;
    };

    // False with `error` set when the font or SDL2_ttf cannot be had.
    bool Build(TextureAtlas& atlas, std::string& error, int pixelHeight = 80, bool bold = true);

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

    // UTF-8 decoding that never reads past the end; a broken sequence reads as one byte.
    static std::uint32_t NextCodepoint(std::string_view text, std::size_t& i);

private:
    std::array<Glyph, kLast - kFirst + 1> glyphs_{};
    float lineHeight_ = 0.0f;
};

}  // namespace Engine
