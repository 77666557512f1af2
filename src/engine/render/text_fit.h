#pragma once
// FitText: how a caption sits in its box — the height it is drawn at and its lines. A caption
// keeps its size when it fits; one too wide first shrinks, but never below the smallest size
// a player can read, and below that it breaks at a space onto two lines when the box has the
// height for them. What still does not fit is drawn at the smallest size, past its box, where a
// check of the screens (and a player) sees it: a box that is too small is a layout mistake to
// mend, not a reason to draw unreadable text. No allocation: the lines are ranges of `text`.

#include <array>
#include <cstdint>
#include <string_view>

namespace Engine {

class GlyphAtlas;

struct TextFit {
    static constexpr int kMaxLines = 2;
    struct Line {
        std::uint32_t begin = 0, length = 0;
        float width = 0.0f;
    };
    float height = 0.0f;  // of one line, in the box's units
    float width = 0.0f;   // the widest line
    int lineCount = 0;
    std::array<Line, kMaxLines> lines{};

    float TotalHeight() const { return height * static_cast<float>(lineCount); }
    std::string_view LineText(std::string_view text, int i) const {
        return text.substr(lines[static_cast<std::size_t>(i)].begin,
                           lines[static_cast<std::size_t>(i)].length);
    }
};

// The share of a box's width a caption may fill, leaving room to its edges.
inline constexpr float kTextFill = 0.8f;

// `wanted`: the caption's own height; `boxWidth`, `boxHeight`: its box (0: no limit that way);
// `smallest`: the height it never goes below.
TextFit FitText(const GlyphAtlas& glyphs, std::string_view text, float wanted, float boxWidth,
                float boxHeight, float smallest);

}  // namespace Engine
