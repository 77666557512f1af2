/*
 * Replaces a file's contents by way of a temp file in the same folder. One lambda runs the system
 * calls in order and stops at the first failure it reports, having set the failure text; the code
 * after it closes and unlinks what is left over.
 */
#include "engine/io/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

namespace Engine {
namespace {

// A write may take fewer bytes than asked: if 4 of 10 go out, the view shrinks to the other 6 and
// the loop goes on. Empty data succeeds without a call.
bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace

bool WriteFileAtomically(const std::filesystem::path& file, std::string_view text,
                         std::string& failure, std::string_view tempMarker) {
    static std::atomic<unsigned> tempCounter{0};
    const std::filesystem::path directory = file.has_parent_path() ? file.parent_path() : ".";
    std::filesystem::path temp = file;
    // The pid keeps processes apart and the counter keeps calls within one process apart, so two
    // writers of the same target don't share a temp file.
    temp += std::string(tempMarker) + std::to_string(::getpid()) + "." +
            std::to_string(tempCounter.fetch_add(1));
    int fd = -1;
    auto fail = [&](const std::string& step, int error) {
        failure = step + ": " + std::strerror(error);
        return false;
    };
    auto attempt = [&]() -> bool {
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0) return fail("cannot create " + temp.string(), errno);
        if (!WriteAll(fd, text)) return fail("cannot write " + temp.string(), errno);
        if (::fsync(fd) != 0) return fail("cannot sync " + temp.string(), errno);
        const int closed = ::close(fd);
        // Cleared before the result is looked at, so the cleanup below doesn't close the same
        // number twice.
        fd = -1;
        if (closed != 0) return fail("cannot write " + temp.string(), errno);
        if (::rename(temp.c_str(), file.c_str()) != 0)
            return fail("cannot replace " + file.string(), errno);
        const int dirFd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dirFd >= 0) {
            const bool synced = ::fsync(dirFd) == 0 || errno == EINVAL;  // some file systems cannot
            // Saved because close may overwrite errno.
            const int error = errno;
            ::close(dirFd);
            if (!synced) return fail("cannot sync " + directory.string(), error);
        }
        return true;
    };
    if (attempt()) return true;
    if (fd >= 0) ::close(fd);
    ::unlink(temp.c_str());
    return false;
}

}  // namespace Engine
