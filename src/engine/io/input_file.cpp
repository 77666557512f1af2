/*
 * Reads a whole regular file into memory under a size limit, and measures how deeply JSON text
 * nests without parsing it. Opening comes first and the checks then run on the descriptor, so the
 * file checked is the file read. Once the file is open, a refusal goes through one lambda that
 * closes the descriptor and drops partial text.
 */
#include "engine/io/input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "internal/file_kind.h"

namespace Engine {

InputStatus ReadInputFile(const std::filesystem::path& path, std::string& text,
                          std::string& problem) {
    text.clear();
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer. It is cleared
    // once the descriptor is known to be a regular file, where it changes nothing anyway.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // ENOTDIR means a part of the path before the last is not a folder, so the file can't
        // exist either. `problem` is left as it was.
        if (errno == ENOENT || errno == ENOTDIR) return InputStatus::Missing;
        problem = std::strerror(errno);
        return InputStatus::Refused;
    }
    auto refuse = [&](std::string why) {
        ::close(fd);
        text.clear();
        problem = std::move(why);
        return InputStatus::Refused;
    };
    struct stat st {};
    if (::fstat(fd, &st) != 0) return refuse(std::strerror(errno));
    if (!S_ISREG(st.st_mode))
        return refuse(std::string(Internal::FileKindName(st.st_mode)) + ", not a regular file");
    if (static_cast<std::uint64_t>(st.st_size) > kMaxInputFileBytes)
        return refuse("larger than " + std::string(kMaxInputFileText));
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    text.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            return refuse(std::strerror(errno));
        }
        if (n == 0) break;
        // A file still growing as it is read is held to the same limit.
        if (text.size() + static_cast<std::size_t>(n) > kMaxInputFileBytes)
            return refuse("larger than " + std::string(kMaxInputFileText));
        text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return InputStatus::Read;
}

// Brackets inside strings don't count: {"a":[1,"]"]} gives 2. Kinds aren't matched, a stray closer
// at depth 0 is ignored and unclosed openers still count, so malformed text gets a depth too.
std::size_t JsonNestingDepth(std::string_view text) {
    std::size_t depth = 0;
    std::size_t deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                // Skips the escaped character, so \" doesn't end the string; a backslash at the
                // very end of the text just ends the loop.
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return deepest;
}

}  // namespace Engine
