/*
 * Stores painted pictures in one binary file and reads them back when the key matches. The layout
 * is the magic, the key, a picture count, then for each picture its name length, name, width,
 * height and pixels, and last a checksum of everything before it. ReadPictureCache and
 * WritePictureCache must agree on that order and on the field widths. PainterCodeKey makes the key
 * from the program's build id and the font files; key 0 turns both reading and writing off.
 */
#include "engine/canvas/picture_cache.h"

#if !defined(__EMSCRIPTEN__)
#include <elf.h>
#include <link.h>
#endif
#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string_view>

#include "engine/io/output_file.h"
#include "engine/text/font_file.h"

namespace Engine {
namespace {

// Also mixed into PainterCodeKey, so a new value changes the key as well as the file's first
// bytes.
constexpr char kMagic[8] = {'R', 'R', 'P', 'I', 'C', 'S', '0', '1'};
// Bounds the pixel count: 8192 × 8192 × 4 is 268435456 bytes, which still fits a 32-bit size.
constexpr int kMaxSide = 8192;
constexpr std::uint32_t kMaxName = 256;

// The order of mixing counts: the same values mixed in another order give another hash in general.
std::uint64_t Mix(std::uint64_t h, std::uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h * 0xff51afd7ed558ccdull;
}

// Eight bytes a step: the pictures are megabytes, read at every start.
std::uint64_t Checksum(std::string_view bytes) {
    std::uint64_t h = 0xcbf29ce484222325ull ^ bytes.size();
    std::size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        std::uint64_t w;
        // Copied rather than cast, because the bytes may not be aligned for a 64-bit read.
        std::memcpy(&w, bytes.data() + i, 8);
        h = Mix(h, w);
    }
    // The tail goes in byte by byte: 19 bytes make two steps of eight and three single ones.
    for (; i < bytes.size(); ++i) h = Mix(h, static_cast<unsigned char>(bytes[i]));
    return h;
}

// Writes the value's raw bytes in the machine's own order. Callers cast to fixed-width types so
// that Take reads back the same number of bytes.
template <class T>
void Put(std::string& out, T v) {
    out.append(reinterpret_cast<const char*>(&v), sizeof v);
}

// Reads from the front of `in`; false when too little is left.
template <class T>
bool Take(std::string_view& in, T& v) {
    if (in.size() < sizeof v) return false;
    std::memcpy(&v, in.data(), sizeof v);
    in.remove_prefix(sizeof v);
    return true;
}

#if !defined(__EMSCRIPTEN__)
// Hashes the build id into the key that `data` points to, and leaves the key alone when there is
// none.
int BuildIdNote(dl_phdr_info* info, size_t, void* data) {
    auto& key = *static_cast<std::uint64_t*>(data);
    // The first object listed is the program itself.
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& ph = info->dlpi_phdr[i];
        if (ph.p_type != PT_NOTE) continue;
        const auto* at = reinterpret_cast<const unsigned char*>(info->dlpi_addr + ph.p_vaddr);
        const unsigned char* end = at + ph.p_memsz;
        while (at + sizeof(ElfW(Nhdr)) <= end) {
            ElfW(Nhdr) note;
            std::memcpy(&note, at, sizeof note);
            const unsigned char* name = at + sizeof note;
            // Names and descriptors are padded to four bytes: a length of 4 stays 4, a length of 5
            // takes 8.
            const unsigned char* desc = name + ((note.n_namesz + 3) & ~3u);
            // A note that claims to run past its segment ends the walk there; the next note
            // segment is still tried.
            if (desc + note.n_descsz > end) break;
            if (note.n_type == NT_GNU_BUILD_ID && note.n_namesz == 4 &&
                std::memcmp(name, "GNU", 4) == 0) {
                key = Checksum({reinterpret_cast<const char*>(desc), note.n_descsz});
                return 1;
            }
            at = desc + ((note.n_descsz + 3) & ~3u);
        }
    }
    // A non-zero result stops dl_iterate_phdr, so a library's build id is not taken for the
    // program's.
    return 1;
}
#endif

// Tells a file by path, size and modification time without reading it, so a font merely touched
// also changes the key. A missing file gives 0.
std::uint64_t FileIdentity(const std::string& path) {
    struct stat st {};
    if (path.empty() || ::stat(path.c_str(), &st) != 0) return 0;
    return Mix(Mix(Checksum(path), static_cast<std::uint64_t>(st.st_size)),
               static_cast<std::uint64_t>(st.st_mtim.tv_sec) * 1000000000ull +
                   static_cast<std::uint64_t>(st.st_mtim.tv_nsec));
}

}  // namespace

std::filesystem::path DefaultPictureCacheFile() {
    namespace fs = std::filesystem;
    // The XDG rules say a relative XDG_CACHE_HOME is invalid and to be ignored.
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && fs::path(xdg).is_absolute())
        return fs::path(xdg) / "roperumble" / "pictures.bin";
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".cache" / "roperumble" / "pictures.bin";
    return {};
}

std::uint64_t PainterCodeKey() {
    std::uint64_t build = 0;
#if !defined(__EMSCRIPTEN__)
    dl_iterate_phdr(BuildIdNote, &build);
#endif
    // A program with no build id to tell its painter by (the browser's, whose pictures would
    // live in its page storage anyway) paints every start and keeps nothing.
    if (build == 0) return 0;
    std::uint64_t key = Mix(Checksum({kMagic, sizeof kMagic}), build);
    for (bool bold : {false, true}) key = Mix(key, FileIdentity(FindFontFile(bold)));
    // 0 means that nothing is kept, so a hash that happens to be 0 becomes 1.
    return key == 0 ? 1 : key;
}

PictureMap ReadPictureCache(const std::filesystem::path& file, std::uint64_t key) {
    PictureMap out;
    if (key == 0 || file.empty()) return out;
    // Opened at the end so that tellg gives the length.
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return out;
    const std::streamoff length = in.tellg();
    if (length <= 0) return out;
    std::string bytes(static_cast<std::size_t>(length), '\0');
    in.seekg(0);
    if (!in.read(bytes.data(), length)) return out;
    // The smallest whole file, with no pictures, is 8 + 2 × 8 + 4 = 28 bytes. Anything shorter
    // would make the subtraction and the copy below go out of range.
    if (bytes.size() < sizeof kMagic + 2 * sizeof(std::uint64_t) + sizeof(std::uint32_t))
        return out;
    std::string_view body(bytes.data(), bytes.size() - sizeof(std::uint64_t));
    std::uint64_t sum = 0;
    std::memcpy(&sum, bytes.data() + body.size(), sizeof sum);
    if (Checksum(body) != sum || body.substr(0, sizeof kMagic) != std::string_view(kMagic, 8))
        return out;
    body.remove_prefix(sizeof kMagic);
    std::uint64_t madeFor = 0;
    std::uint32_t count = 0;
    if (!Take(body, madeFor) || madeFor != key || !Take(body, count)) return out;
    // From here a failure returns a new empty map, because `out` may already hold pictures from
    // earlier rounds.
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint32_t nameLength = 0;
        std::int32_t w = 0, h = 0;
        if (!Take(body, nameLength) || nameLength > kMaxName || body.size() < nameLength)
            return {};
        std::string name(body.substr(0, nameLength));
        body.remove_prefix(nameLength);
        if (!Take(body, w) || !Take(body, h) || w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide)
            return {};
        const std::size_t size = static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
        if (body.size() < size) return {};
        SpritePicture& p = out[std::move(name)];
        p.size = {w, h};
        p.rgba.assign(body.begin(), body.begin() + static_cast<std::ptrdiff_t>(size));
        body.remove_prefix(size);
    }
    // Bytes left over mean the count and the contents disagree, which is a miss too.
    if (!body.empty()) return {};
    return out;
}

bool WritePictureCache(const std::filesystem::path& file, std::uint64_t key,
                       const PictureMap& pictures) {
    if (key == 0 || file.empty()) return false;
    std::string bytes(kMagic, sizeof kMagic);
    Put(bytes, key);
    Put(bytes, static_cast<std::uint32_t>(pictures.size()));
    for (const auto& [name, p] : pictures) {
        Put(bytes, static_cast<std::uint32_t>(name.size()));
        bytes += name;
        Put(bytes, static_cast<std::int32_t>(p.size.x));
        Put(bytes, static_cast<std::int32_t>(p.size.y));
        // No pixel length is stored: the reader works it out as width × height × 4, so rgba must
        // have exactly that size or the next record is read from the wrong place.
        bytes.append(reinterpret_cast<const char*>(p.rgba.data()), p.rgba.size());
    }
    // The checksum is worked out before Put appends it, so it covers everything but itself.
    Put(bytes, Checksum(bytes));
    std::error_code ec;
    // The error code is not looked at: a folder that could not be made shows up as a failed write
    // below.
    std::filesystem::create_directories(file.parent_path(), ec);
    std::string failure;
    return WriteOutputFile(file, bytes, failure) == OutputStatus::Written;
}

}  // namespace Engine
