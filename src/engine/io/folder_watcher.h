#pragma once
// FolderWatcher: says when the files under a folder (and its sub-folders, new ones too) have
// changed. The kernel reports each change (inotify on Linux); Poll only reads what is waiting,
// never blocks and never scans the folder. A save is rarely one event - an editor writes a
// temp file and renames it, a tool writes in several steps - so changes are gathered into a
// burst, and the burst is handed out once, after nothing has changed for `settle`.
//
// Only names with one of the given extensions count (".json" for the designers' data), so an
// editor's swap and backup files never trigger anything; a sub-folder renamed, moved in or out
// or removed counts as a change of its own, named with a trailing slash ("levels/"). Where the
// platform has no such service the watcher is not Ok() and says why.

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class FolderWatcher {
public:
    using Clock = std::chrono::steady_clock;

    FolderWatcher(const std::filesystem::path& root, std::vector<std::string> extensions,
                  std::chrono::milliseconds settle = std::chrono::milliseconds(250));
    ~FolderWatcher();
    FolderWatcher(const FolderWatcher&) = delete;
    FolderWatcher& operator=(const FolderWatcher&) = delete;

    bool Ok() const;
    const std::string& Error() const;

    // Reads the changes waiting. Returns the files of a burst (relative to the root, sorted,
    // each once) when the burst has settled by `now`; empty otherwise.
    std::vector<std::string> Poll(Clock::time_point now = Clock::now());

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace Engine
