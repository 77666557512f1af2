#include "engine/render/glyph_atlas.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <vector>

#include "engine/text/font_file.h"

namespace Engine {

std::uint32_t GlyphAtlas::NextCodepoint(std::string_view s, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char b = byte(i);
    const int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
    if (extra == 0 || i + static_cast<std::size_t>(extra) >= s.size()) {
        ++i;
        return b < 0x80 ? b : '?';
    }
    std::uint32_t cp = b & (0x3Fu >> extra);
    for (int k = 1; k <= extra; ++k) {
        const unsigned char c = byte(i + static_cast<std::size_t>(k));
        if ((c & 0xC0) != 0x80) {
            ++i;
            return '?';
        }
        cp = (cp << 6) | (c & 0x3Fu);
    }
    i += static_cast<std::size_t>(extra) + 1;
    return cp;
}

const GlyphAtlas::Glyph& GlyphAtlas::Get(std::uint32_t cp) const {
    if (cp >= kFirst && cp <= kLast && glyphs_[cp - kFirst].present) return glyphs_[cp - kFirst];
    return glyphs_['?' - kFirst];
}

float GlyphAtlas::Measure(std::string_view text, float height) const {
    float width = 0.0f;
    Layout(text, height,
           [&](const Glyph& g, float left, float scale) { width = left + g.advance * scale; });
    return width;
}

bool GlyphAtlas::Build(TextureAtlas& atlas, std::string& error, int pixelHeight, bool bold) {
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
    for (int cp = kFirst; cp <= kLast; ++cp) {
        if (cp >= 127 && cp < 160) continue;  // control characters
        int minx, maxx, miny, maxy, advance;
        if (TTF_GlyphMetrics32(font, static_cast<Uint32>(cp), &minx, &maxx, &miny, &maxy,
                               &advance) != 0)
            continue;
        Glyph& g = glyphs_[static_cast<std::size_t>(cp - kFirst)];
        g.advance = static_cast<float>(advance);
        if (cp == ' ') {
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
                const std::uint8_t a = bytes[y * s->pitch + x * 4 + 3];
                std::uint8_t* d = &cell[(static_cast<std::size_t>(y) * s->w + x) * 4];
                d[0] = d[1] = d[2] = d[3] = a;
            }
        if (lineHeight_ <= 0.0f) lineHeight_ = static_cast<float>(s->h);
        g.present = atlas.Add(s->w, s->h, cell.data(), g.rect);
        SDL_FreeSurface(s);
    }
    if (!glyphs_['?' - kFirst].present || lineHeight_ <= 0.0f) {
        error = path + ": the font rasterised no glyphs";
        lineHeight_ = 0.0f;
        return false;
    }
    return true;
}

}  // namespace Engine
