/*
 * Picks a caption's height and line break from widths measured by the glyph atlas. FitText tries
 * the wanted height, then a shrunk single line, then a break at each space, and OneLine builds the
 * single-line results.
 */
#include "engine/render/text_fit.h"

#include <algorithm>

#include "engine/render/glyph_atlas.h"

namespace Engine {

namespace {

TextFit OneLine(const GlyphAtlas& glyphs, std::string_view text, float height) {
    TextFit fit;
    fit.height = height;
    fit.width = glyphs.Measure(text, height);
    fit.lineCount = 1;
    fit.lines[0] = {0, static_cast<std::uint32_t>(text.size()), fit.width};
    return fit;
}

}  // namespace

TextFit FitText(const GlyphAtlas& glyphs, std::string_view text, float wanted, float boxWidth,
                float boxHeight, float smallest) {
    float height = wanted;
    if (boxHeight > 0.0f) height = std::min(height, boxHeight);
    height = std::max(height, smallest);
    TextFit fit = OneLine(glyphs, text, height);
    const float room = boxWidth * kTextFill;
    if (boxWidth <= 0.0f || fit.width <= room) return fit;
    // Takes width to grow in step with height: 20 high and 200 wide with room for 160 gives 16.
    const float shrunk = height * room / fit.width;
    if (shrunk >= smallest) return OneLine(glyphs, text, shrunk);

    // Two lines, broken at the space that makes the longer of them shortest.
    TextFit best = OneLine(glyphs, text, smallest);
    // A break must beat the single line's height to be taken; on a tie the earlier one stays.
    float bestHeight = shrunk;
    for (std::size_t at = text.find(' '); at != std::string_view::npos;
         at = text.find(' ', at + 1)) {
        const std::string_view first = text.substr(0, at), second = text.substr(at + 1);
        const float wide = std::max(glyphs.Measure(first, height), glyphs.Measure(second, height));
        float h = height * std::min(1.0f, room / std::max(wide, 1e-6f));
        // Two lines share the box, so each gets half its height.
        if (boxHeight > 0.0f) h = std::min(h, boxHeight / 2.0f);
        if (h <= bestHeight) continue;
        bestHeight = h;
        // Breaks are compared by their true fit, but the result is raised to `smallest` and
        // measured again there.
        best.height = std::max(h, smallest);
        best.lineCount = 2;
        best.lines[0] = {0, static_cast<std::uint32_t>(first.size()),
                         glyphs.Measure(first, best.height)};
        best.lines[1] = {static_cast<std::uint32_t>(at + 1),
                         static_cast<std::uint32_t>(second.size()),
                         glyphs.Measure(second, best.height)};
        best.width = std::max(best.lines[0].width, best.lines[1].width);
    }
    return best;
}

}  // namespace Engine
