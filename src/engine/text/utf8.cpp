/*
 * Decodes UTF-8 by the length its lead byte announces, and steps one byte past a broken sequence
 * so that reading resumes at the next lead byte.
 */
#include "engine/text/utf8.h"

namespace Engine {

std::uint32_t NextCodepoint(std::string_view s, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char b = byte(i);
    const int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
    if (extra == 0 || i + static_cast<std::size_t>(extra) >= s.size()) {
        ++i;
        return b < 0x80 ? b : '?';
    }
    // Keeps 5, 4 or 3 payload bits: 0xC3 0xA9 gives 3, then (3 << 6) | 0x29 = 0xE9.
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

}  // namespace Engine
