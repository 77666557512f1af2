#include "engine/log/color_tags.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace Engine {
namespace {

constexpr std::string_view kOpenPrefix = "<color=";
constexpr std::string_view kClose = "</color>";
constexpr std::string_view kReset = "\x1b[0m";

struct NamedColor {
    std::string_view name;
    std::string_view sgr;  // select-graphic-rendition parameters
};

// The colour names rich text understands. The basic ones map to the terminal's own palette
// so they follow the user's theme; the rest are given exactly.
constexpr std::array<NamedColor, 22> kNamedColors{{
    {"aqua", "96"},
    {"black", "30"},
    {"blue", "34"},
    {"brown", "38;2;165;42;42"},
    {"cyan", "36"},
    {"darkblue", "38;2;0;0;160"},
    {"fuchsia", "95"},
    {"green", "32"},
    {"grey", "90"},
    {"lightblue", "38;2;173;216;230"},
    {"lime", "92"},
    {"magenta", "35"},
    {"maroon", "38;2;128;0;0"},
    {"navy", "38;2;0;0;128"},
    {"olive", "38;2;128;128;0"},
    {"orange", "38;2;255;165;0"},
    {"purple", "38;2;128;0;128"},
    {"red", "31"},
    {"silver", "37"},
    {"teal", "38;2;0;128;128"},
    {"white", "97"},
    {"yellow", "33"},
}};

char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = Lower(c);
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// "#rgb", "#rgba", "#rrggbb" or "#rrggbbaa" -> a 24-bit colour escape (alpha is ignored: a
// terminal cannot blend).
std::optional<std::string> HexEscape(std::string_view value) {
    if (value.empty() || value[0] != '#') return std::nullopt;
    const std::string_view digits = value.substr(1);
    const bool shortForm = digits.size() == 3 || digits.size() == 4;
    if (!shortForm && digits.size() != 6 && digits.size() != 8) return std::nullopt;
    for (char c : digits)
        if (HexDigit(c) < 0) return std::nullopt;
    std::array<int, 3> rgb{};
    for (std::size_t i = 0; i < 3; ++i) {
        rgb[i] = shortForm ? HexDigit(digits[i]) * 17
                           : HexDigit(digits[2 * i]) * 16 + HexDigit(digits[2 * i + 1]);
    }
    return "38;2;" + std::to_string(rgb[0]) + ";" + std::to_string(rgb[1]) + ";" +
           std::to_string(rgb[2]);
}

std::optional<std::string> ColorSgr(std::string_view value) {
    if (auto hex = HexEscape(value)) return hex;
    for (const NamedColor& c : kNamedColors)
        if (EqualsIgnoreCase(c.name, value)) return std::string(c.sgr);
    return std::nullopt;
}

struct Token {
    enum class Kind { Text, Open, Close } kind;
    std::string_view source;  // the characters as written
    std::string sgr;          // Open only
    bool matched = false;     // Open/Close: has a partner, so it renders as a colour change
};

// Splits the text into plain runs and well-formed colour tags. Anything that only looks like a
// tag ("<b>", "<color=nope>", a lone "<") is plain text.
std::vector<Token> Tokenize(std::string_view text) {
    std::vector<Token> tokens;
    std::size_t textStart = 0;
    auto flushText = [&](std::size_t end) {
        if (end > textStart)
            tokens.push_back({Token::Kind::Text, text.substr(textStart, end - textStart), {}});
    };
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        const std::string_view rest = text.substr(i);
        if (rest.size() >= kClose.size() &&
            EqualsIgnoreCase(rest.substr(0, kClose.size()), kClose)) {
            flushText(i);
            tokens.push_back({Token::Kind::Close, rest.substr(0, kClose.size()), {}});
            i += kClose.size();
            textStart = i;
            continue;
        }
        if (rest.size() > kOpenPrefix.size() &&
            EqualsIgnoreCase(rest.substr(0, kOpenPrefix.size()), kOpenPrefix)) {
            const std::size_t end = rest.find('>');
            // A '<' before the '>' means this was not a tag after all ("<color=<color=red>").
            const std::size_t nextOpen = rest.find('<', 1);
            if (end != std::string_view::npos &&
                (nextOpen == std::string_view::npos || end < nextOpen)) {
                std::string_view value = rest.substr(kOpenPrefix.size(), end - kOpenPrefix.size());
                if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
                    value = value.substr(1, value.size() - 2);
                if (auto sgr = ColorSgr(value)) {
                    flushText(i);
                    tokens.push_back({Token::Kind::Open, rest.substr(0, end + 1), std::move(*sgr)});
                    i += end + 1;
                    textStart = i;
                    continue;
                }
            }
        }
        ++i;
    }
    flushText(text.size());
    return tokens;
}

// Pairs each closing tag with the latest unpaired opening tag; the leftovers stay plain text.
void MatchPairs(std::vector<Token>& tokens) {
    std::vector<std::size_t> open;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].kind == Token::Kind::Open) {
            open.push_back(i);
        } else if (tokens[i].kind == Token::Kind::Close && !open.empty()) {
            tokens[open.back()].matched = true;
            tokens[i].matched = true;
            open.pop_back();
        }
    }
}

void AppendEscape(std::string& out, std::string_view sgr) {
    out += "\x1b[";
    out += sgr;
    out += 'm';
}

}  // namespace

std::string RenderColorTags(std::string_view text, bool ansi) {
    return RenderColorTags(text, ansi, {});
}

std::string RenderColorTags(std::string_view text, bool ansi, std::string_view outerEscape) {
    // The common line has no tag at all: hand it back untouched without tokenizing.
    if (text.find('<') == std::string_view::npos) return std::string(text);

    std::vector<Token> tokens = Tokenize(text);
    MatchPairs(tokens);

    std::string out;
    out.reserve(text.size() + 16);
    std::vector<const std::string*> colors;  // the open colours, innermost last
    for (const Token& t : tokens) {
        if (t.kind == Token::Kind::Text || !t.matched) {
            out += t.source;
            continue;
        }
        if (!ansi) continue;
        if (t.kind == Token::Kind::Open) {
            colors.push_back(&t.sgr);
            AppendEscape(out, t.sgr);
        } else {
            colors.pop_back();
            out += kReset;
            if (!colors.empty())
                AppendEscape(out, *colors.back());
            else
                out += outerEscape;
        }
    }
    return out;
}

}  // namespace Engine
