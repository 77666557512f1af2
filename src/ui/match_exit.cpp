#include "ui/match_exit.h"

#include "engine/scene/lifecycle.h"
#include "engine/scene/scene_object.h"
#include "match/game_controller.h"
#include "ui/campaign_panel.h"
#include "ui/game_over_panel.h"
#include "ui/level_select_panel.h"
#include "ui/pause_panel.h"
#include "ui/title_panel.h"
#include "ui/ui_main_manager.h"

namespace MatchExit {

namespace {

GameOverPanel* Result() {
    UIMainManager* ui = UIMainManager::Instance();
    return ui ? ui->gameOverPanel.Get() : nullptr;
}

// The match behind the screens goes back to a level's start: after a result, the level that
// continue leads to; otherwise the level being played, from its start.
void LeaveMatch(TitlePanel* title, LevelSelectPanel* levels) {
    for (PausePanel* pause : Engine::FindActive<PausePanel>()) pause->Close();
    if (GameOverPanel* result = Result(); result && result->IsVisible()) {
        result->TapContinue();
        // The campaign's end, shown by that continue, gives way to the screen asked for.
        for (CampaignPanel* campaign : Engine::FindActive<CampaignPanel>())
            if (campaign->IsVisible()) campaign->PlayOn();
    } else {
        if (GameController* gc = GameController::Instance()) gc->Restart();
        if (UIMainManager* ui = UIMainManager::Instance()) ui->ShowLevelStart();
    }
    // Two players were for the run from the title to here: the title starts afresh.
    if (GameController* gc = GameController::Instance()) gc->SetTwoPlayers(false);
    // Switched off when the player left them for the match.
    if (title) title->GetSceneObject().SetActive(true);
    if (levels) levels->GetSceneObject().SetActive(true);
}

}  // namespace

void KeepWin() {
    if (GameOverPanel* result = Result(); result && result->IsVisible()) result->KeepWin();
}

void ToTitle(TitlePanel* title) {
    if (!title) return;
    LeaveMatch(title, title->levelSelect.Get());
    title->Open();
}

void ToLevels(LevelSelectPanel* levels, TitlePanel* title) {
    if (!levels) return;
    LeaveMatch(title, levels);
    TitlePanel::ShowMatchPanels(false);
    levels->Open();
}

}  // namespace MatchExit
