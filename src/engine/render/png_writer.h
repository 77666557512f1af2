#pragma once
// WritePng: RGBA pixels (rows from the top, 4 bytes a pixel) into a PNG file, written as every
// output file is (engine/io/output_file.h): never over a device, FIFO or folder, never half a
// picture.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/io/output_file.h"

namespace Engine {

// Failed (and nothing written) when the size does not match the pixels or the file cannot be
// written; Refused when the path names no file to write over. `failure` says why, on one line.
OutputStatus WritePng(const std::string& path, int w, int h, const std::vector<std::uint8_t>& rgba,
                      std::string& failure);
// The same when only success matters.
bool WritePng(const std::string& path, int w, int h, const std::vector<std::uint8_t>& rgba);

// The PNG bytes themselves, empty on a size mismatch.
std::vector<std::uint8_t> EncodePng(int w, int h, const std::vector<std::uint8_t>& rgba);

}  // namespace Engine
