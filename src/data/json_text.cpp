/*
 * Formats JSON pointers, quoted texts and floats for the data messages.
 */
#include "data/json_text.h"

#include <charconv>
#include <nlohmann/json.hpp>

std::string JsonPointerChild(std::string_view base, std::string_view key) {
    std::string out(base);
    out += '/';
    // Escaping character by character keeps the added '~' from being escaped again: the key
    // "a/b~c" becomes "a~1b~0c".
    for (char c : key) {
        if (c == '~') {
            out += "~0";
        } else if (c == '/') {
            out += "~1";
        } else {
            out += c;
        }
    }
    return out;
}

std::string JsonPointerChild(std::string_view base, std::size_t index) {
    std::string out(base);
    out += '/';
    out += std::to_string(index);
    return out;
}

std::string QuoteText(std::string_view text) {
    // Counted in bytes, so the cut may split a multi-byte character; the replace handler below
    // copes with that.
    constexpr std::size_t kShown = 60;
    const bool cut = text.size() > kShown;
    // Invalid UTF-8 (or a sequence cut in half) is shown as U+FFFD rather than refused.
    std::string out = nlohmann::json(std::string(text.substr(0, kShown)))
                          .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    // Inserted before the closing quote, so the dots stand inside the quoted text.
    if (cut) out.insert(out.size() - 1, "...");
    return out;
}

std::string FloatText(float value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    // to_chars writes no terminator, so the end comes from result.ptr; 32 bytes are ample for the
    // shortest form of a float.
    return std::string(buffer, result.ptr);
}
