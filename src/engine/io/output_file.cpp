#include "engine/io/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <ostream>
#include <streambuf>
#include <system_error>

#include "engine/web/browser_storage.h"
#include "internal/file_kind.h"

namespace Engine {
namespace fs = std::filesystem;

namespace {

// As many links as the kernel itself follows before it gives up (ELOOP).
constexpr int kMaxLinks = 40;

std::string CannotWrite(const fs::path& file, int error) {
    return "cannot write " + file.string() + ": " + std::strerror(error);
}

// Where the bytes for `file` land: the path itself, or the end of the links it starts.
struct Target {
    fs::path path;
    bool exists = false;
    struct stat st {};
};

OutputStatus Resolve(const fs::path& file, Target& target, std::string& failure) {
    if (file.empty()) {
        failure = "an empty file name: nothing was written";
        return OutputStatus::Refused;
    }
    fs::path p = file;
    for (int links = 0;; ++links) {
        struct stat st {};
        if (::lstat(p.c_str(), &st) != 0) {
            if (errno != ENOENT) {
                failure = CannotWrite(file, errno);
                return OutputStatus::Failed;
            }
            target.path = p;
            target.exists = false;
            return OutputStatus::Written;
        }
        if (S_ISLNK(st.st_mode)) {
            if (links == kMaxLinks) {
                failure =
                    file.string() + ": links that lead round in a circle: nothing was written";
                return OutputStatus::Refused;
            }
            std::error_code ec;
            const fs::path link = fs::read_symlink(p, ec);
            if (ec) {
                failure = CannotWrite(file, ec.value());
                return OutputStatus::Failed;
            }
            p = link.is_absolute() ? link : p.parent_path() / link;
            continue;
        }
        if (!S_ISREG(st.st_mode)) {
            failure = file.string() + (p == file ? "" : " (a link to " + p.string() + ")") + ": " +
                      Internal::FileKindName(st.st_mode) +
                      ", not a regular file: nothing was written to it";
            return OutputStatus::Refused;
        }
        target.path = p;
        target.exists = true;
        target.st = st;
        return OutputStatus::Written;
    }
}

fs::path FolderOf(const fs::path& path) {
    return path.has_parent_path() ? path.parent_path() : fs::path(".");
}

// The temp file's bytes: a buffer in front of its descriptor that remembers the first failed
// write, so one check at the end tells whether everything arrived.
class FileBuffer final : public std::streambuf {
public:
    FileBuffer() { setp(buffer_.data(), buffer_.data() + buffer_.size()); }
    void Attach(int fd) {
        fd_ = fd;
        error_ = 0;
        setp(buffer_.data(), buffer_.data() + buffer_.size());
    }
    int Error() const { return error_; }

protected:
    int_type overflow(int_type c) override {
        if (!Drain()) return traits_type::eof();
        if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
        return c;
    }
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        if (n <= epptr() - pptr()) {
            std::memcpy(pptr(), s, static_cast<std::size_t>(n));
            pbump(static_cast<int>(n));
            return n;
        }
        // Larger than what is left: whatever is buffered goes first, then the block itself.
        if (!Drain() || !WriteAll(s, static_cast<std::size_t>(n))) return 0;
        return n;
    }
    int sync() override { return Drain() ? 0 : -1; }

private:
    bool Drain() {
        const bool ok = WriteAll(pbase(), static_cast<std::size_t>(pptr() - pbase()));
        setp(buffer_.data(), buffer_.data() + buffer_.size());
        return ok;
    }
    bool WriteAll(const char* data, std::size_t size) {
        if (error_ != 0) return false;
        if (fd_ < 0 && size > 0) error_ = EBADF;
        while (error_ == 0 && size > 0) {
            const ssize_t n = ::write(fd_, data, size);
            if (n < 0) {
                if (errno != EINTR) error_ = errno;
                continue;
            }
            data += n;
            size -= static_cast<std::size_t>(n);
        }
        return error_ == 0;
    }

    std::array<char, 1 << 16> buffer_{};
    int fd_ = -1;
    int error_ = 0;
};

}  // namespace

struct OutputFile::Impl {
    fs::path file;    // as the caller named it, for messages
    fs::path target;  // where it lands
    fs::path temp;    // Whole: the temp file beside the target
    bool live = false;
    dev_t device = 0;  // Live: the file made, so that only it is ever removed
    ino_t inode = 0;
    int fd = -1;
    FileBuffer buffer;
    std::ostream stream{&buffer};

    void Close() {
        if (fd >= 0) ::close(fd);
        fd = -1;
        buffer.Attach(-1);
    }
    // Drops what is not committed: a Whole file's temp file. A Live file stays as written, as
    // it would after a crash.
    void Remove() {
        Close();
        if (!temp.empty()) ::unlink(temp.c_str());
        temp.clear();
    }
    // A Live file whose writing failed goes, rather than stay half written.
    void RemoveLive() {
        Close();
        struct stat st {};
        if (live && ::lstat(target.c_str(), &st) == 0 && st.st_dev == device && st.st_ino == inode)
            ::unlink(target.c_str());
    }
};

OutputFile::OutputFile() : impl_(std::make_unique<Impl>()) {}
OutputFile::~OutputFile() {
    if (impl_) impl_->Remove();
}
OutputFile::OutputFile(OutputFile&&) noexcept = default;
OutputFile& OutputFile::operator=(OutputFile&& other) noexcept {
    if (this != &other) {
        if (impl_) impl_->Remove();
        impl_ = std::move(other.impl_);
    }
    return *this;
}

namespace {

// Live: the target itself, emptied and written as the lines come. O_NOFOLLOW and O_NONBLOCK
// keep a link or a FIFO put there since the look at the path from being followed or waited on;
// what the descriptor turns out to be is checked before a byte is written.
OutputStatus OpenLive(const fs::path& file, const Target& target, int& fd, struct stat& st,
                      std::string& failure) {
    fd = ::open(target.path.c_str(),
                O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) {
        const int error = errno;
        if (error == ELOOP || error == ENXIO) {  // a link, or a FIFO with nobody reading
            failure = file.string() + ": " + (error == ELOOP ? "a link" : "a FIFO (named pipe)") +
                      " put in its place meanwhile: nothing was written to it";
            return OutputStatus::Refused;
        }
        failure = CannotWrite(file, error);
        return OutputStatus::Failed;
    }
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        failure = file.string() + ": " + Internal::FileKindName(st.st_mode) +
                  ", not a regular file: nothing was written to it";
        ::close(fd);
        fd = -1;
        return OutputStatus::Refused;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return OutputStatus::Written;
}

}  // namespace

void IgnoreFileSizeSignal() {
    static const bool ignored = std::signal(SIGXFSZ, SIG_IGN) != SIG_ERR;
    (void)ignored;
}

OutputStatus OutputFile::Open(const fs::path& file, std::string& failure, Delivery delivery) {
    IgnoreFileSizeSignal();
    if (!impl_) impl_ = std::make_unique<Impl>();
    Impl& f = *impl_;
    f.Remove();
    f.live = delivery == Delivery::Live;
    Target target;
    if (const OutputStatus s = Resolve(file, target, failure); s != OutputStatus::Written) return s;
    f.file = file;
    f.target = target.path;
    if (f.live) {
        struct stat st {};
        if (const OutputStatus s = OpenLive(file, target, f.fd, st, failure);
            s != OutputStatus::Written)
            return s;
        f.device = st.st_dev;
        f.inode = st.st_ino;
        f.buffer.Attach(f.fd);
        f.stream.clear();
        return OutputStatus::Written;
    }
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100 && f.fd < 0; ++attempt) {
        fs::path temp = target.path;
        temp += std::string(kOutputTempMarker) + std::to_string(::getpid()) + "." +
                std::to_string(counter.fetch_add(1));
        // O_EXCL and O_NOFOLLOW: never write into something else that took the temp name.
        const int fd =
            ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) {
            failure = CannotWrite(file, errno);
            return OutputStatus::Failed;
        }
        f.fd = fd;
        f.temp = std::move(temp);
    }
    if (f.fd < 0) {
        failure = CannotWrite(file, EEXIST);
        return OutputStatus::Failed;
    }
    if (target.exists) {
        // The new file takes the place of the old one: it keeps its owner (when we may set it)
        // and its permissions, so a file shared through a link stays as shared as it was.
        [[maybe_unused]] const int owned = ::fchown(f.fd, target.st.st_uid, target.st.st_gid);
        ::fchmod(f.fd, target.st.st_mode & 07777);
    }
    f.buffer.Attach(f.fd);
    f.stream.clear();
    return OutputStatus::Written;
}

bool OutputFile::IsOpen() const {
    return impl_ && impl_->fd >= 0;
}

std::ostream& OutputFile::Stream() {
    return impl_->stream;
}

void OutputFile::Flush() {
    impl_->stream.flush();
}

void OutputFile::Discard() {
    if (impl_) impl_->Remove();
}

OutputStatus OutputFile::Commit(std::string& failure) {
    if (!IsOpen()) {
        failure = "nothing to write: the file was not opened";
        return OutputStatus::Failed;
    }
    Impl& f = *impl_;
    auto fail = [&](int error) {
        failure = CannotWrite(f.file, error);
        if (f.live) {
            f.RemoveLive();
        } else {
            f.Remove();
        }
        return OutputStatus::Failed;
    };
    f.stream.flush();
    if (f.buffer.Error() != 0) return fail(f.buffer.Error());
    if (::fsync(f.fd) != 0) return fail(errno);
    if (f.live) {
        const int closed = ::close(f.fd);
        f.fd = -1;
        f.buffer.Attach(-1);
        return closed == 0 ? OutputStatus::Written : fail(errno);
    }
    const int closed = ::close(f.fd);
    f.fd = -1;
    f.buffer.Attach(-1);
    if (closed != 0) return fail(errno);
    // Looked at again: a FIFO or a folder put in the file's place while it was being written
    // is refused as it would have been at the start, never replaced.
    Target now;
    if (const OutputStatus s = Resolve(f.file, now, failure); s != OutputStatus::Written) {
        f.Remove();
        return s;
    }
    if (now.path != f.target) return fail(ESTALE);  // a link was pointed elsewhere meanwhile
    if (::rename(f.temp.c_str(), f.target.c_str()) != 0) return fail(errno);
    f.temp.clear();
    const fs::path folder = FolderOf(f.target);
    if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        const bool synced = ::fsync(dir) == 0 || errno == EINVAL;  // some file systems cannot
        const int error = errno;
        ::close(dir);
        if (!synced) {
            failure = CannotWrite(f.file, error);
            return OutputStatus::Failed;
        }
    }
    PersistBrowserFiles();  // in a browser the file lasts only once it reaches IndexedDB
    return OutputStatus::Written;
}

OutputStatus CheckOutputFile(const fs::path& file, std::string& failure) {
    Target target;
    if (const OutputStatus s = Resolve(file, target, failure); s != OutputStatus::Written) return s;
    struct stat st {};
    const fs::path folder = FolderOf(target.path);
    if (::stat(folder.c_str(), &st) != 0) {
        failure = CannotWrite(file, errno);
        return OutputStatus::Failed;
    }
    if (!S_ISDIR(st.st_mode)) {
        failure = CannotWrite(file, ENOTDIR);
        return OutputStatus::Failed;
    }
    // The temp file is made in the target's folder, whether or not the target is there yet.
    if (::access(folder.c_str(), W_OK | X_OK) != 0) {
        failure = CannotWrite(file, errno);
        return OutputStatus::Failed;
    }
    return OutputStatus::Written;
}

OutputStatus WriteOutputFile(const fs::path& file, std::string_view bytes, std::string& failure) {
    OutputFile out;
    if (const OutputStatus s = out.Open(file, failure); s != OutputStatus::Written) return s;
    out.Stream().write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return out.Commit(failure);
}

}  // namespace Engine
