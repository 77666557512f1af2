#pragma once
// A line a person reads on the terminal or in the log file stays a line: a message built from
// outside input (a 15 MB unclosed JSON string, a save cut off mid-write) could otherwise run to
// megabytes. The start says where and what (the file, the pointer, the problem) and the end
// often why, so the middle goes, with a marker saying how much.

#include <cstddef>
#include <string>
#include <string_view>

namespace Engine {

// The longest line the program prints, in bytes.
inline constexpr std::size_t kMaxLineLength = 400;

// `text` as it is when it fits in `max` bytes; otherwise its start and its end around
// " [... N bytes left out ...] ", at most `max` bytes in all, never cutting a UTF-8 character.
std::string ElideLongLine(std::string_view text, std::size_t max = kMaxLineLength);

}  // namespace Engine
