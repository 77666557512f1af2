#pragma once
// Reading the files the program takes in (designer assets, the settings file), with the same
// limits for all of them: only regular files are read - a FIFO or a device in a file's place
// would block the read for ever or never end - and only up to a size and a JSON nesting depth
// that no real file comes near, since both feed code that holds the whole text in memory and
// recurses once per level.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace Engine {

// Files above this size are refused rather than read into memory.
inline constexpr std::size_t kMaxInputFileBytes = 16u << 20;
inline constexpr std::string_view kMaxInputFileText = "16 MiB";
// JSON nested deeper than this is refused before it is built or printed.
inline constexpr std::size_t kMaxJsonDepth = 128;

enum class InputStatus : unsigned char { Read, Missing, Refused };

// The whole file into `text`. Missing when nothing is at the path (a link to nothing too);
// Refused with `problem` saying why (not a regular file, too large, a read error).
InputStatus ReadInputFile(const std::filesystem::path& path, std::string& text,
                          std::string& problem);

// How deep brackets nest in a JSON text, strings skipped; enough to keep a recursive reader or
// printer off texts deeper than kMaxJsonDepth.
std::size_t JsonNestingDepth(std::string_view text);

}  // namespace Engine
