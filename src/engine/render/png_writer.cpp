/*
 * Encodes RGBA bytes as a PNG in memory, then hands the finished bytes to WriteOutputFile.
 * EncodePng puts a filter byte before each row, compresses all rows as one zlib stream and wraps
 * it in chunks through PutChunk. Because encoding comes first, a picture that cannot be encoded
 * fails before the output path is touched. An empty byte vector is the encoder's only failure
 * signal.
 */
#include "engine/render/png_writer.h"

#include <zlib.h>

namespace Engine {

namespace {

// Most significant byte first, as PNG requires whatever the machine's own byte order: 300 becomes
// 0, 0, 1, 44.
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v >> 24));
    out.push_back(static_cast<std::uint8_t>(v >> 16));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
    out.push_back(static_cast<std::uint8_t>(v));
}

void PutChunk(std::vector<std::uint8_t>& out, const char type[5], const std::uint8_t* data,
              std::size_t size) {
    PutU32(out, static_cast<std::uint32_t>(size));
    // Kept as an index, not a pointer, because the inserts below may reallocate the vector.
    const std::size_t typeAt = out.size();
    // Only the four letters are written; the fifth array element is the string's terminator.
    out.insert(out.end(), type, type + 4);
    if (size > 0) out.insert(out.end(), data, data + size);
    // The CRC covers the type and the data, not the length.
    const uLong crc = crc32(0L, out.data() + typeAt, static_cast<uInt>(4 + size));
    PutU32(out, static_cast<std::uint32_t>(crc));
}

}  // namespace

std::vector<std::uint8_t> EncodePng(int w, int h, const std::vector<std::uint8_t>& rgba) {
    if (w <= 0 || h <= 0 ||
        rgba.size() != static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4)
        return {};
    const std::size_t row = static_cast<std::size_t>(w) * 4;
    // Each row starts with its filter byte; 0 keeps the encoder simple and zlib does the rest.
    std::vector<std::uint8_t> raw;
    // One extra byte per row for the filter: a picture of 2 by 3 pixels has 8-byte rows and needs
    // 27 bytes.
    raw.reserve((row + 1) * static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y) {
        raw.push_back(0);
        const auto* begin = rgba.data() + row * static_cast<std::size_t>(y);
        raw.insert(raw.end(), begin, begin + row);
    }
    // compressBound gives the worst-case size for the buffer; compress2 then overwrites packedSize
    // with the length really used, and the resize below cuts off the unused tail.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<std::uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 6) !=
        Z_OK)
        return {};
    packed.resize(packedSize);

    std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<std::uint8_t> header;
    PutU32(header, static_cast<std::uint32_t>(w));
    PutU32(header, static_cast<std::uint32_t>(h));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter, no interlace
    // The order is fixed by the format: the header comes first and the empty end chunk last.
    PutChunk(out, "IHDR", header.data(), header.size());
    PutChunk(out, "IDAT", packed.data(), packed.size());
    PutChunk(out, "IEND", nullptr, 0);
    return out;
}

OutputStatus WritePng(const std::string& path, int w, int h, const std::vector<std::uint8_t>& rgba,
                      std::string& failure) {
    const std::vector<std::uint8_t> bytes = EncodePng(w, h, rgba);
    if (bytes.empty()) {
        failure = path + ": no picture to write (the size does not match the pixels)";
        return OutputStatus::Failed;
    }
    // The length is passed explicitly because PNG data contains zero bytes. The view borrows
    // `bytes`, which lives until the call returns.
    return WriteOutputFile(
        path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), failure);
}

bool WritePng(const std::string& path, int w, int h, const std::vector<std::uint8_t>& rgba) {
    std::string failure;
    // Refused and Failed both come back as false, and the reason is dropped.
    return WritePng(path, w, h, rgba, failure) == OutputStatus::Written;
}

}  // namespace Engine
