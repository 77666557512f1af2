#include "live/live_reload.h"

#include "data/asset_source.h"
#include "data/data_validator.h"
#include "data/game_data.h"
#include "designer/data_problems_panel.h"
#include "engine/canvas/canvas.h"
#include "engine/log/log.h"
#include "match/game_controller.h"
#include "match/game_manager.h"
#include "replay/trace_writer.h"
#include "scenes/match_scene.h"
#include "ui/ui_main_manager.h"

namespace App {

namespace {

// What the amber band says of a stat list played as the import of its edited raw table.
std::string ImportNote(const ImportedInMemory& kind) {
    return kind.file + ": playing the import of " + kind.raw + " (" + kind.what +
           "); the file stays as you wrote it: `roperumble data import` would rewrite it";
}

std::string FileList(const std::vector<std::string>& changed) {
    std::string text;
    for (const std::string& file : changed) {
        if (file.empty()) continue;  // the kernel's queue overflowed: no names known
        text += (text.empty() ? "" : ", ") + file;
    }
    return text.empty() ? "the asset folder" : text;
}

}  // namespace

LiveReload::LiveReload(std::string assetsDir, Scenes::MatchScene& scene, TraceWriter* trace)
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
    // The game started on the import of any edited raw table, as every reload plays it: the
    // band says so from the first frame.
    std::vector<std::string> notes;
    for (const ImportedInMemory& kind :
         LoadGameDataChecked(FolderAssetSource(assetsDir_), StaleStats::PlayTheImport).imported)
        notes.push_back(RelativeToAssets(ImportNote(kind), assetsDir_));
    if (panel_ && !notes.empty()) panel_->ShowNote(notes);
}

LiveReload::~LiveReload() = default;

void LiveReload::AfterFrame() {
    const std::vector<std::string> changed = watcher_.Poll();
    if (!changed.empty()) Reload(changed);
}

std::vector<std::string> CheckAssetFolder(const std::string& assetsDir,
                                          std::shared_ptr<GameData>& data,
                                          std::vector<std::string>* notes) {
    FolderAssetSource source(assetsDir);
    if (!source.RootExists()) return {assetsDir + ": /: not an asset folder"};
    GameDataLoad load = LoadGameDataChecked(source, StaleStats::PlayTheImport);
    std::vector<std::string> problems = load.report.ErrorTexts();
    for (const std::string& w : load.report.WarningTexts()) Engine::Log::Warning(w);
    if (problems.empty() && !load.Valid()) problems.push_back(assetsDir + ": /: not valid");
    if (!problems.empty()) return problems;
    data = load.gameData;
    if (notes)
        for (const ImportedInMemory& kind : load.imported) notes->push_back(ImportNote(kind));
    return problems;
}

std::string RelativeToAssets(const std::string& line, const std::string& assetsDir) {
    // How the validator names a file of the folder: the folder joined with the file's name.
    const std::string named = FolderAssetSource(assetsDir).DisplayPath("x");
    const std::string prefix = named.substr(0, named.size() - 1);
    return line.rfind(prefix, 0) == 0 ? line.substr(prefix.size()) : line;
}

void LogReload(const std::vector<std::string>& changed, const std::vector<std::string>& problems,
               const std::string& whatNow) {
    if (problems.empty()) {
        Engine::Log::Info("reload: " + FileList(changed) + " changed; " + whatNow);
        return;
    }
    Engine::Log::Error("reload: " + FileList(changed) + " changed; " +
                       std::to_string(problems.size()) +
                       (problems.size() == 1 ? " problem" : " problems") + ", " + whatNow + ":");
    for (const std::string& p : problems) Engine::Log::Error(p);
}

bool LiveReload::Reload(const std::vector<std::string>& changed) {
    std::shared_ptr<GameData> data;
    std::vector<std::string> notes;
    const std::vector<std::string> problems = CheckAssetFolder(assetsDir_, data, &notes);
    GameManager* gm = scene_.level.gameManager.Get();
    const auto relative = [&](std::vector<std::string> lines) {
        for (std::string& line : lines) line = RelativeToAssets(line, assetsDir_);
        return lines;
    };
    if (!problems.empty() || !gm) {
        LogReload(changed, problems, "the level stays as it was");
        if (panel_) panel_->Show(relative(problems));
        if (trace_) trace_->WriteReload(false, problems.size());
        return false;
    }
    for (const std::string& note : notes) Engine::Log::Info("reload: " + note);
    if (panel_) {
        if (notes.empty()) {
            panel_->Hide();
        } else {
            panel_->ShowNote(relative(notes));
        }
    }
    if (gm->gameData) retired_.push_back(gm->gameData);
    // Reloads come a settle time apart, and a rebuild clears the old level within two frames:
    // only the last two can still be in use.
    if (retired_.size() > 2) retired_.erase(retired_.begin());
    gm->gameData = data;
    const std::int32_t level = gm->PlayerProfile ? gm->PlayerProfile->GameLevel : 0;
    LogReload(changed, {}, "rebuilding level " + std::to_string(level));
    if (trace_) trace_->WriteReload(true, 0);
    // The menu is left as it is: a reload while paused stays paused.
    if (GameController* gc = GameController::Instance()) gc->Restart();
    if (UIMainManager* ui = UIMainManager::Instance()) ui->ShowLevelStart();
    return true;
}

}  // namespace App
