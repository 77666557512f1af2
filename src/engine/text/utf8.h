#pragma once
// Reading UTF-8 one character at a time, as the texts a player sees are written.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace Engine {

// The character at `i`, moving `i` past it. Never reads past the end; a broken sequence reads
// as one byte, '?' (so a bad text shows where it is bad and the rest still reads).
std::uint32_t NextCodepoint(std::string_view text, std::size_t& i);

}  // namespace Engine
