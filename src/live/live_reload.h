#pragma once
// LiveReload (`play --watch`): watches the asset folder while the game runs. When a save
// settles, the folder is checked as `data validate` checks it; good data replaces the game's
// and the current level is rebuilt in place by the ordinary restart (same level number, same
// window), bad data leaves the running level alone and its problems on screen and in the log
// until a later save is good again. Each reload is a "reload" line in the event trace.

#include <memory>
#include <string>
#include <vector>

#include "engine/io/folder_watcher.h"

class DataProblemsPanel;
class GameData;
namespace Scenes {
struct MatchScene;
}

namespace App {

class TraceWriter;

// The asset folder checked as `data validate` checks it: the validator's error lines (none:
// `data` is set), warnings written to the log. A stat list that is not the import of its
// edited raw table plays the import, made in memory; `notes` gets a line for each, saying the
// file stays as the designer wrote it.
std::vector<std::string> CheckAssetFolder(const std::string& assetsDir,
                                          std::shared_ptr<GameData>& data,
                                          std::vector<std::string>* notes = nullptr);

// A validator line with the asset folder left out of its file name, as the band shows it.
std::string RelativeToAssets(const std::string& line, const std::string& assetsDir);

// The log lines of a reload: which files changed, what happens now and, for bad data, every
// problem.
void LogReload(const std::vector<std::string>& changed, const std::vector<std::string>& problems,
               const std::string& whatNow);

class LiveReload {
public:
    LiveReload(std::string assetsDir, Scenes::MatchScene& scene, TraceWriter* trace);
    ~LiveReload();

    // Once a frame, after the frame.
    void AfterFrame();

    // Checks the folder now and applies it; true when the data was good.
    bool Reload(const std::vector<std::string>& changed);

private:
    std::string assetsDir_;
    Scenes::MatchScene& scene_;
    TraceWriter* trace_;
    Engine::FolderWatcher watcher_;
    DataProblemsPanel* panel_ = nullptr;
    // Data replaced by a reload: the old level's pieces may point into it until they are
    // gone, a frame or two after the rebuild starts, so it is never freed under them.
    std::vector<std::shared_ptr<GameData>> retired_;
};

}  // namespace App
