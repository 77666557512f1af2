#pragma once
// WritePng: RGBA pixels (rows from the top, 4 bytes a pixel) into a PNG file. Written to a
// temporary file and renamed, so a screenshot interrupted half way never leaves a broken file.

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

// False (and nothing written) when the size does not match the pixels or the file cannot be
// written.
bool WritePng(const std::string& path, int w, int h, const std::vector<std::uint8_t>& rgba);

// The PNG bytes themselves, empty on a size mismatch.
std::vector<std::uint8_t> EncodePng(int w, int h, const std::vector<std::uint8_t>& rgba);

}  // namespace Engine
