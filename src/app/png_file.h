#pragma once
// Writes RGBA pixels (rows from the top) as a PNG file: uncompressed deflate blocks, which
// every reader takes. A stand-in until the renderer's own PNG writer is in the engine.

#include <cstdint>
#include <filesystem>
#include <vector>

namespace App {

bool WritePngFile(const std::filesystem::path& path, int width, int height,
                  const std::vector<std::uint8_t>& rgba);

}  // namespace App
