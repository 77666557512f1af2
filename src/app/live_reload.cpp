/*
 * Polls the asset folder for changed .json files and, when the data loads without errors, puts it
 * on the running GameManager and restarts the shown level. AfterFrame is the way in and calls
 * Reload only when something changed. A failed load leaves the manager's data untouched and
 * reports through the log, the problems panel and the trace, the last two being optional.
 */
#include "app/live_reload.h"

#include "app/trace_writer.h"
#include "content/match_scene.h"
#include "data/asset_source.h"
#include "data/data_validator.h"
#include "data/game_data.h"
#include "designer/data_problems_panel.h"
#include "engine/log/log.h"
#include "match/game_manager.h"
#include "ui/pause_panel.h"

namespace App {

namespace {

// Unnamed entries are skipped, so "a.json", "", "b.json" gives "a.json, b.json"; a list of nothing
// but empty names falls back to the general wording.
std::string FileList(const std::vector<std::string>& changed) {
    std::string text;
    for (const std::string& file : changed) {
        if (file.empty()) continue;  // the kernel's queue overflowed: no names known
        text += (text.empty() ? "" : ", ") + file;
    }
    return text.empty() ? "the asset folder" : text;
}

}  // namespace

// The watcher is built from the member assetsDir_, since the parameter has been moved from;
// assetsDir_ must therefore stay declared before watcher_ in the class.
LiveReload::LiveReload(std::string assetsDir, Content::MatchScene& scene, TraceWriter* trace)
    : assetsDir_(std::move(assetsDir)),
      scene_(scene),
      trace_(trace),
      watcher_(assetsDir_, {".json"}) {
    if (!watcher_.Ok()) {
        Engine::Log::Warning("watch: " + watcher_.Error() + "; the data will not reload");
        return;
    }
    if (scene_.level.screen.canvas) panel_ = &DataProblemsPanel::Build(*scene_.level.screen.canvas);
    Engine::Log::Info("watch: " + assetsDir_ + " (a saved change rebuilds the level)");
}

LiveReload::~LiveReload() = default;

void LiveReload::AfterFrame() {
    const std::vector<std::string> changed = watcher_.Poll();
    if (!changed.empty()) Reload(changed);
}

bool LiveReload::Reload(const std::vector<std::string>& changed) {
    FolderAssetSource source(assetsDir_);
    GameDataLoad load;
    std::vector<std::string> problems;
    if (!source.RootExists()) {
        problems.push_back(assetsDir_ + ": /: not an asset folder");
    } else {
        load = LoadGameDataChecked(source);
        problems = load.report.ErrorTexts();
        for (const std::string& w : load.report.WarningTexts()) Engine::Log::Warning(w);
        // A load can be invalid without listing an error; this adds one so that the check below
        // still refuses it.
        if (problems.empty() && !load.Valid()) problems.push_back(assetsDir_ + ": /: not valid");
    }
    GameManager* gm = scene_.level.gameManager;
    if (!problems.empty() || !gm) {
        Engine::Log::Error(
            "reload: " + FileList(changed) + " changed; " + std::to_string(problems.size()) +
            (problems.size() == 1 ? " problem" : " problems") + ", the level stays as it was:");
        for (const std::string& p : problems) Engine::Log::Error(p);
        if (panel_) panel_->Show(problems);
        if (trace_) trace_->WriteReload(false, problems.size());
        return false;
    }
    if (panel_) panel_->Hide();
    // Keeps the replaced data alive past the swap, for anything that still refers to it.
    if (gm->gameData) retired_.push_back(gm->gameData);
    gm->gameData = load.gameData;
    const std::int32_t level = gm->PlayerProfile ? gm->PlayerProfile->GameLevel : 0;
    Engine::Log::Info("reload: " + FileList(changed) + " changed; rebuilding level " +
                      std::to_string(level));
    if (trace_) trace_->WriteReload(true, 0);
    // Comes after the swap so that the restarted level finds the new data on the manager.
    PausePanel::RestartShownLevel();
    return true;
}

}  // namespace App
