/*
 * Rasterises a font's characters into cells of a shared texture atlas, then finds them by code
 * point when text is laid out. Build fills one fixed array of glyphs through Index, and Get reads
 * it back through the same mapping for Layout and Measure. The line height doubles as the ready
 * flag: before the first successful Build, Layout makes no calls and Measure returns 0.
 */
#include "engine/render/glyph_atlas.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <vector>

#include "engine/text/font_file.h"
#include "engine/text/utf8.h"

namespace Engine {

std::uint32_t GlyphAtlas::NextCodepoint(std::string_view s, std::size_t& i) {
    return Engine::NextCodepoint(s, i);
}

// Packs the ranges end to end: the first takes 352 slots, so 0x410 lands at 352 + 16 = 368.
std::size_t GlyphAtlas::Index(std::uint32_t cp) {
    std::size_t base = 0;
    for (const Range& r : kRanges) {
        if (cp >= r.first && cp <= r.last) return base + (cp - r.first);
        base += r.last - r.first + 1;
    }
    return kGlyphs;
}

bool GlyphAtlas::Covers(std::uint32_t cp) {
    return Index(cp) < kGlyphs;
}

const GlyphAtlas::Glyph& GlyphAtlas::Get(std::uint32_t cp) const {
    const std::size_t i = Index(cp);
    if (i < kGlyphs && glyphs_[i].present) return glyphs_[i];
    // Index('?') is in range because ASCII is covered; Build fails unless that glyph is present.
    return glyphs_[Index('?')];
}

float GlyphAtlas::Measure(std::string_view text, float height) const {
    float width = 0.0f;
    // Layout runs left to right, so the last call leaves the pen position after the final
    // character; empty text keeps 0.
    Layout(text, height,
           [&](const Glyph& g, float left, float scale) { width = left + g.advance * scale; });
    return width;
}

bool GlyphAtlas::Build(TextureAtlas& atlas, std::string& error, int pixelHeight, bool bold,
                       std::u32string_view letters) {
    if (!TTF_WasInit() && TTF_Init() != 0) {
        error = std::string("cannot start SDL2_ttf: ") + TTF_GetError();
        return false;
    }
    const std::string path = FindFontFile(bold);
    if (path.empty()) {
        error = "font DejaVu Sans not found (install fonts-dejavu-core or set RR_FONT_DIR)";
        return false;
    }
    TTF_Font* font = SharedFont(path, pixelHeight);
    if (!font) {
        error = path + ": cannot open the font: " + TTF_GetError();
        return false;
    }
    const SDL_Color white{255, 255, 255, 255};
    std::vector<std::uint8_t> cell;
    // ASCII, and Latin-1 for a language written in the Latin alphabet (a designer's file names
    // with accents too); a language written in another takes its own letters in its place, as
    // the atlas holds the game's pictures beside them.
    const bool latin = std::all_of(letters.begin(), letters.end(), [](char32_t c) {
        return c < 0x180 || (c >= 0x2000 && c < 0x2100);
    });
    // These three go in whatever the alphabet, so the loop below skips 0xA0 and 0xB7.
    std::u32string wanted = U" \u00a0\u00b7";  // the middle dot parts the level grid's caption
    for (char32_t cp = 0x21; cp <= 0xFF; ++cp)
        if (cp < 127 || (latin && cp > 0xA0 && cp != 0xB7)) wanted += cp;
    // The find drops repeats, which would otherwise be given a second cell in the atlas.
    for (char32_t cp : letters)
        if (Covers(cp) && wanted.find(cp) == std::u32string::npos) wanted += cp;
    for (const char32_t cp : wanted) {
        if (!TTF_GlyphIsProvided32(font, cp)) continue;
        int minx, maxx, miny, maxy, advance;
        if (TTF_GlyphMetrics32(font, static_cast<Uint32>(cp), &minx, &maxx, &miny, &maxy,
                               &advance) != 0)
            continue;
        Glyph& g = glyphs_[Index(cp)];
        g.advance = static_cast<float>(advance);
        // Spaces have an advance but no pixels: marked present, they take no atlas room and Get
        // doesn't turn them into '?'.
        if (cp == ' ' || cp == 0xA0) {
            g.present = true;
            g.rect.size = {0, 0};
            continue;
        }
        SDL_Surface* raw = TTF_RenderGlyph32_Blended(font, static_cast<Uint32>(cp), white);
        if (!raw) continue;
        SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ABGR8888, 0);
        SDL_FreeSurface(raw);
        if (!s) continue;
        // Straight white with coverage in alpha, stored premultiplied.
        cell.assign(static_cast<std::size_t>(s->w) * s->h * 4, 0);
        const auto* bytes = static_cast<const std::uint8_t*>(s->pixels);
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x) {
                // Surface rows are pitch bytes apart, which can exceed w * 4, while cell is packed
                // tightly.
                const std::uint8_t a = bytes[y * s->pitch + x * 4 + 3];
                std::uint8_t* d = &cell[(static_cast<std::size_t>(y) * s->w + x) * 4];
                d[0] = d[1] = d[2] = d[3] = a;
            }
        if (lineHeight_ <= 0.0f) lineHeight_ = static_cast<float>(s->h);
        // If Add returns false the glyph stays absent and Get answers with '?'.
        g.present = atlas.Add(s->w, s->h, cell.data(), g.rect);
        SDL_FreeSurface(s);
    }
    if (!glyphs_[Index('?')].present || lineHeight_ <= 0.0f) {
        error = path + ": the font rasterised no glyphs";
        // Zero makes Ready false again after a failure here.
        lineHeight_ = 0.0f;
        return false;
    }
    return true;
}

}  // namespace Engine
