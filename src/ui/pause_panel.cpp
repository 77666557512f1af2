#include "ui/pause_panel.h"

#include "engine/audio/audio.h"
#include "engine/canvas/text.h"
#include "engine/platform/application.h"
#include "engine/scene/scene_object.h"
#include "engine/time/time.h"
#include "input/input_controller.h"
#include "input/trajectory.h"
#include "match/game_controller.h"
#include "match/sound_preference.h"
#include "ui/level_select_panel.h"
#include "ui/match_exit.h"
#include "ui/settings_panel.h"
#include "ui/title_panel.h"
#include "ui/ui_main_manager.h"

namespace {

// The match's own touch handler, on or off.
void MatchTouches(bool on) {
    InputController* input = InputController::Instance();
    if (!input) return;
    if (!on) input->CancelAim();  // a drag held when the menu opened throws nothing
    input->SetEnabled(on);
}
}  // namespace

void PausePanel::OnStart() {
    ShowState();
}

void PausePanel::Open() {
    if (open_) return;
    for (const Engine::Ref<MenuPanel>& screen : screensOutsideMatch)
        if (screen && screen->IsOpen()) return;
    if (settings && settings->IsOpen()) return;  // opened from the title
    open_ = true;
    timeScaleBefore_ = Engine::Time::TimeScale();
    Engine::Time::SetTimeScale(0.0f);
    MatchTouches(false);
    SetFocused(Resume);
    ShowState();
    Show();
}

void PausePanel::Close() {
    if (!open_) return;
    open_ = false;
    Engine::Time::SetTimeScale(timeScaleBefore_);
    MatchTouches(true);
    Hide();
}

void PausePanel::RestartLevel() {
    Close();
    if (GameController* gc = GameController::Instance()) gc->Restart();
    if (UIMainManager* ui = UIMainManager::Instance()) ui->ShowLevelStart();
}

void PausePanel::ToggleSound() {
    SoundPreference::Toggle();
    ShowState();
}

void PausePanel::OpenSettings() {
    if (settings && open_) settings->Open(this);
}

void PausePanel::OpenLevels() {
    if (title) MatchExit::ToLevels(title->levelSelect.Get(), title.Get());
}

void PausePanel::OpenTitle() {
    MatchExit::ToTitle(title.Get());
}

void PausePanel::QuitGame() {
    MatchExit::KeepWin();
    Close();
    if (Engine::Application* app = Engine::Application::Current()) app->Quit();
}

void PausePanel::OnUpdate() {
    // M mutes from outside the menu too; a closed menu shows nothing (Open paints it afresh),
    // and a headless match would paint it every frame for nobody.
    if (IsVisible()) ShowState();
}

void PausePanel::OnAppPause(bool pause) {
    if (pause) Open();
}

void PausePanel::OnDisable() {
    // Leaving with the menu open (the scene unloads) must not leave the game frozen.
    if (open_) {
        open_ = false;
        Engine::Time::SetTimeScale(timeScaleBefore_);
    }
}

void PausePanel::ShowState() {
    if (soundLabel) soundLabel->text = SoundCaption();
    PaintFocus();
}
