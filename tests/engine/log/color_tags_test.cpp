/*
 * Checks how colour tags in a log line become ANSI escapes, or are taken out when the second
 * argument is false. A table fixes the exact output of both renderings, one test covers a
 * surrounding colour, and a loop feeds in random tag fragments. WithoutEscapes ties the two
 * renderings together: the ANSI text with its escapes removed must equal the stripped text.
 */
#include "engine/log/color_tags.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <string>

namespace {

using Engine::RenderColorTags;

// Skips from each escape character through the next 'm', so it suits colour sequences only:
// "\x1b[36m5\x1b[0m" gives "5". A sequence with no 'm' drops the rest of the text.
std::string WithoutEscapes(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size();) {
        if (s[i] == '\x1b') {
            const std::size_t end = s.find('m', i);
            i = end == std::string::npos ? s.size() : end + 1;
        } else {
            out += s[i++];
        }
    }
    return out;
}

TEST(ColorTags, RenderAndStrip) {
    struct Case {
        const char* text;
        const char* ansi;
        const char* stripped;
    };
    // Short hex digits are doubled and alpha is dropped: #0F08 gives 0, 255, 0, and #11223344
    // gives 17, 34, 51. A closing tag pairs with the nearest open one, so in the red and blue row
    // red stays as text. Whether an opening tag counts thus depends on what follows it.
    const Case cases[] = {
        // The game's debug lines.
        {"<color=cyan>5</color>", "\x1b[36m5\x1b[0m", "5"},
        {"turn <color=cyan>Enemy</color> now", "turn \x1b[36mEnemy\x1b[0m now", "turn Enemy now"},
        {"<color=#ff0000>hot</color>", "\x1b[38;2;255;0;0mhot\x1b[0m", "hot"},
        {"<color=#0F08>x</color>", "\x1b[38;2;0;255;0mx\x1b[0m", "x"},
        {"<color=#11223344>x</color>", "\x1b[38;2;17;34;51mx\x1b[0m", "x"},
        {"<color=\"red\">x</color>", "\x1b[31mx\x1b[0m", "x"},
        {"<COLOR=Cyan>x</Color>", "\x1b[36mx\x1b[0m", "x"},
        // A closing tag goes back to the enclosing colour.
        {"<color=red>a<color=blue>b</color>c</color>", "\x1b[31ma\x1b[34mb\x1b[0m\x1b[31mc\x1b[0m",
         "abc"},
        {"<color=red>a</color><color=green>b</color>", "\x1b[31ma\x1b[0m\x1b[32mb\x1b[0m", "ab"},
        // Unknown or unbalanced tags stay as written, and so do their would-be partners.
        {"<color=nope>x</color>", "<color=nope>x</color>", "<color=nope>x</color>"},
        {"<color=#ff000>x</color>", "<color=#ff000>x</color>", "<color=#ff000>x</color>"},
        {"<color=#gg0000>x</color>", "<color=#gg0000>x</color>", "<color=#gg0000>x</color>"},
        {"<color=>x</color>", "<color=>x</color>", "<color=>x</color>"},
        {"<color=red>open", "<color=red>open", "<color=red>open"},
        {"stray</color>", "stray</color>", "stray</color>"},
        {"<color=red>a</color></color>", "\x1b[31ma\x1b[0m</color>", "a</color>"},
        {"<color=red><color=blue>b</color>", "<color=red>\x1b[34mb\x1b[0m", "<color=red>b"},
        {"<color=red", "<color=red", "<color=red"},
        {"<color=<color=red>x</color>", "<color=\x1b[31mx\x1b[0m", "<color=x"},
        {"<b>bold</b> a < b > c", "<b>bold</b> a < b > c", "<b>bold</b> a < b > c"},
        // No tags: unchanged, braces and all.
        {"", "", ""},
        {"{} {0} %d \\n", "{} {0} %d \\n", "{} {0} %d \\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(RenderColorTags(c.text, true), c.ansi);
        EXPECT_EQ(RenderColorTags(c.text, false), c.stripped);
    }
}

TEST(ColorTags, ClosingTagRestoresOuterColour) {
    // The third argument is the colour already in force around the text. It is written again after
    // the reset, but not before the leading "a".
    EXPECT_EQ(RenderColorTags("a<color=cyan>5</color>b", true, "\x1b[33m"),
              "a\x1b[36m5\x1b[0m\x1b[33mb");
}

// Any mix of tag fragments, including cut-off ones, must come back without a crash, and
// stripping must never invent or lose characters outside well-formed tags.
TEST(ColorTags, ArbitraryFragmentsNeverBreak) {
    const std::string pieces[] = {"<color=red>", "</color>", "<color=",      "<",  ">", "#ff0000",
                                  "x",           "</colo",   "<color=#abc>", "\"", "{}"};
    // A fixed seed gives the same texts on each run, so a failure can be repeated.
    std::uint32_t state = 12345;
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        // From 0 to 8 pieces, so the empty text can come up too.
        const int n = static_cast<int>(state % 9);
        for (int i = 0; i < n; ++i) {
            state = state * 1664525u + 1013904223u;
            // The high bits are used because the low bits of such a generator repeat after short
            // periods.
            text += pieces[(state >> 16) % std::size(pieces)];
        }
        // One more step between rounds. Without it, a state divisible by 9 would give no pieces
        // and never change, leaving the remaining rounds empty.
        state = state * 1664525u + 1013904223u;
        const std::string stripped = RenderColorTags(text, false);
        const std::string ansi = RenderColorTags(text, true);
        EXPECT_LE(stripped.size(), text.size());
        // No piece holds an escape character, so one found here would have been added by the
        // renderer.
        EXPECT_EQ(stripped.find('\x1b'), std::string::npos);
        // The two renderings differ only by the colour escapes.
        EXPECT_EQ(WithoutEscapes(ansi), stripped) << text;
    }
}

}  // namespace
