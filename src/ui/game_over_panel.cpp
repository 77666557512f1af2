/*
 * Turns the end-of-game event into a result on the screen and moves the player on from it. SetInfo
 * records the outcome, picks the pictures and shows the panel; from there the player continues,
 * goes to the title or the grid, or closes the window. The raising of the level number goes
 * through AdvanceLevel.
 */
#include "ui/game_over_panel.h"

#include "battle/game_events.h"
#include "battle/match_hooks.h"
#include "core/events/event_manager.h"
#include "engine/canvas/image.h"
#include "match/game_controller.h"
#include "match/game_manager.h"
#include "ui/bottom_panel.h"
#include "ui/level_select_panel.h"
#include "ui/match_exit.h"
#include "ui/title_panel.h"
#include "ui/ui_main_manager.h"

using Corvane::Core::Runtime::EventManager::EventManager;

void GameOverPanel::OnStart() {
    EventManager::Instance().AddListener(this, &GameOverPanel::EndGameCallback);
}

void GameOverPanel::EndGameCallback(const EndGameEvent& e) {
    SetInfo(e.IsWin);
}

void GameOverPanel::SetInfo(bool isWin) {
    IsWin = isWin;
    // A new result has not been counted yet, whatever became of the one before.
    winKept_ = false;
    // Two players: one of them won either way.
    const GameController* gc = GameController::Instance();
    // In a two-player match with isWin false the win's pictures show while IsWin stays false, so
    // Continued still reports false.
    if (isWin || (gc && gc->twoPlayers)) {
        SetWin();
    } else {
        SetLose();
    }
    Show();
}

void GameOverPanel::KeepWin() {
    if (winKept_) return;
    AdvanceLevel();
}

void GameOverPanel::AdvanceLevel() {
    winKept_ = true;
    // A two-player match is played again: it is nobody's progress.
    const GameController* playing = GameController::Instance();
    if (IsWin && !(playing && playing->twoPlayers))
        if (GameManager* gm = GameManager::Instance(); gm && gm->PlayerProfile)
            gm->PlayerProfile->AddLevel(1);
}

void GameOverPanel::OpenLevels() {
    // The grid is reached through the title panel, so title is checked before levelSelect is read.
    if (IsVisible() && title) MatchExit::ToLevels(title->levelSelect.Get(), title.Get());
}

void GameOverPanel::OpenTitle() {
    if (IsVisible()) MatchExit::ToTitle(title.Get());
}

void GameOverPanel::OnAppQuit() {
    if (IsVisible()) KeepWin();
}

void GameOverPanel::SetPictures(const Engine::Sprite& icon, const Engine::Sprite& bar,
                                const Engine::Sprite& info) {
    if (iconImg) iconImg->sprite = icon;
    if (barImg) barImg->sprite = bar;
    if (infoImg) infoImg->sprite = info;
}

void GameOverPanel::SetWin() {
    SetPictures(iconWin, barWin, infoWin);
}

void GameOverPanel::SetLose() {
    SetPictures(iconLose, barLose, infoLose);
}

void GameOverPanel::TapContinue() {
    // Sent before the level number changes, so listeners still see the number of the match just
    // finished.
    MatchHooks::Continued().Emit(IsWin);
    AdvanceLevel();
    if (GameController* gc = GameController::Instance()) gc->LoadLevel();
    if (UIMainManager* ui = UIMainManager::Instance(); ui && ui->bottomPanel)
        ui->bottomPanel->Show();
    Hide();
}
