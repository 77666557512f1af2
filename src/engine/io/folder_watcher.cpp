/*
 * Watches a folder tree through inotify and reports changes once they have been quiet for a while.
 * The constructor puts watches on the root and, recursively, on the folders below it; after that,
 * work happens only when the caller polls. A poll drains the waiting events into a set of paths
 * relative to the root, keeps the map of watched folders in step as folders come and go, and hands
 * the set over once the settle time has passed. Off Linux there is only an error, and polls return
 * nothing.
 */
#include "engine/io/folder_watcher.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <set>
#include <system_error>

#ifdef __linux__
#include <sys/inotify.h>
#include <unistd.h>
#endif

namespace Engine {

namespace fs = std::filesystem;

struct FolderWatcher::Impl {
    fs::path root;
    std::vector<std::string> extensions;
    std::chrono::milliseconds settle{0};
    std::string error;
    int fd = -1;
    std::map<int, fs::path> folders;  // watch descriptor -> folder relative to the root
    std::set<std::string> changed;
    bool pending = false;
    Clock::time_point last{};

    // A case-sensitive suffix test: for ".json", "a.json" is compared from index 6 - 5 = 1. An
    // empty extension list matches no file.
    bool Counts(const std::string& name) const {
        return std::any_of(extensions.begin(), extensions.end(), [&](const std::string& e) {
            return name.size() >= e.size() &&
                   name.compare(name.size() - e.size(), e.size(), e) == 0;
        });
    }

#ifdef __linux__
    void Watch(const fs::path& relative) {
        const fs::path folder = relative.empty() ? root : root / relative;
        const std::uint32_t mask = IN_CLOSE_WRITE | IN_MOVED_TO | IN_MOVED_FROM | IN_CREATE |
                                   IN_DELETE | IN_MODIFY | IN_DELETE_SELF | IN_ONLYDIR;
        // A folder that already has a watch gives back the same descriptor, so watching it twice
        // just refreshes its path in the map.
        const int wd = inotify_add_watch(fd, folder.c_str(), mask);
        if (wd < 0) {
            // Only the root's failure is an error, and it makes every later poll return nothing; a
            // sub-folder may be gone again between being listed and being watched.
            if (relative.empty())
                error = folder.string() + ": cannot watch: " + std::strerror(errno);
            return;
        }
        folders[wd] = relative;
        // Sub-folders, and those made between the listing and the watch, are watched too.
        std::error_code ec;
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
            if (it->is_directory(ec) && !it->is_symlink(ec))
                Watch(relative / it->path().filename());
    }

    // A folder gone from where it was: its watches and its sub-folders' go (watched still, they
    // would report changes under the folder's old name, or from outside the root).
    void Forget(const fs::path& relative) {
        const std::string gone = relative.generic_string();
        for (auto it = folders.begin(); it != folders.end();) {
            const std::string at = it->second.generic_string();
            // The added slash keeps siblings apart: forgetting "levels" drops "levels" and
            // "levels/old" but leaves "levels2".
            if (at == gone || at.rfind(gone + "/", 0) == 0) {
                inotify_rm_watch(fd, it->first);
                it = folders.erase(it);
            } else {
                ++it;
            }
        }
    }

    void Note(const std::string& what, Clock::time_point now) {
        changed.insert(what);
        pending = true;
        // Each change restarts the quiet period, counted from the poll that read it, not from when
        // the change happened.
        last = now;
    }

    void Read(Clock::time_point now) {
        alignas(inotify_event) char buffer[16 * 1024];
        for (;;) {
            const ssize_t n = read(fd, buffer, sizeof buffer);
            if (n <= 0) {
                if (n < 0 && errno == EINTR) continue;
                return;  // EAGAIN: nothing more waiting
            }
            for (ssize_t at = 0; at < n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(buffer + at);
                // Records vary in length, as a padded name may follow the header. Stepping on
                // before the checks lets each `continue` below reach the next record.
                at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
                if (e->mask & IN_Q_OVERFLOW) {  // too much at once: something changed
                    // The empty path stands for a change whose place is unknown, as the kernel
                    // dropped events.
                    Note("", now);
                    continue;
                }
                const auto folder = folders.find(e->wd);
                // Events queued before Forget removed a watch can still arrive; their folder is no
                // longer in the map.
                if (folder == folders.end()) continue;
                if (e->mask & IN_IGNORED) {
                    folders.erase(folder);
                    continue;
                }
                const std::string name = e->len > 0 ? std::string(e->name) : std::string();
                const fs::path relative = folder->second / name;
                if (e->mask & IN_ISDIR) {
                    if (e->mask & (IN_MOVED_FROM | IN_DELETE)) Forget(relative);
                    if (e->mask & (IN_CREATE | IN_MOVED_TO)) Watch(relative);
                    // A folder renamed, moved in or out, or removed takes its files with it: a
                    // change, named by the folder ("levels/"). One just made holds nothing yet.
                    if (e->mask & (IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE))
                        Note(relative.generic_string() + "/", now);
                    continue;
                }
                if (!Counts(name)) continue;
                Note(relative.generic_string(), now);
            }
        }
    }
#endif
};

FolderWatcher::FolderWatcher(const fs::path& root, std::vector<std::string> extensions,
                             std::chrono::milliseconds settle)
    : impl_(std::make_unique<Impl>()) {
    impl_->root = root;
    impl_->extensions = std::move(extensions);
    impl_->settle = settle;
#ifdef __linux__
    impl_->fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (impl_->fd < 0) {
        impl_->error = std::string("cannot watch files: ") + std::strerror(errno);
        return;
    }
    impl_->Watch({});
#else
    impl_->error = "watching files is not supported on this platform";
#endif
}

FolderWatcher::~FolderWatcher() {
#ifdef __linux__
    if (impl_->fd >= 0) close(impl_->fd);
#endif
}

bool FolderWatcher::Ok() const {
    return impl_->fd >= 0 && impl_->error.empty();
}

const std::string& FolderWatcher::Error() const {
    return impl_->error;
}

std::vector<std::string> FolderWatcher::Poll(Clock::time_point now) {
    if (!Ok()) return {};
#ifdef __linux__
    impl_->Read(now);
#endif
    // With a settle time of 200 ms, changes read at 0 and 150 ms come out together at the first
    // poll from 350 ms on.
    if (!impl_->pending || now - impl_->last < impl_->settle) return {};
    impl_->pending = false;
    // The set has merged repeats, so a file written five times is listed once.
    std::vector<std::string> files(impl_->changed.begin(), impl_->changed.end());
    impl_->changed.clear();
    return files;
}

}  // namespace Engine
