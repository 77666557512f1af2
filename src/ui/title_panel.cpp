/*
 * Runs the title menu: its actions start a match, hand over to the level grid or the settings, or
 * change a stored choice. Open takes the match's panels away and LeaveForMatch brings them back,
 * so a way into a match has to pass through LeaveForMatch. ShowState writes the captions from the
 * current level, sound and difficulty, so an action changes the value first and calls it
 * afterwards.
 */
#include "ui/title_panel.h"

#include <string>

#include "engine/audio/audio.h"
#include "engine/canvas/text.h"
#include "engine/canvas/ui_element.h"
#include "engine/log/log.h"
#include "engine/platform/application.h"
#include "engine/text/language.h"
#include "match/difficulty_preference.h"
#include "match/game_controller.h"
#include "match/game_manager.h"
#include "match/level_progress.h"
#include "match/sound_preference.h"
#include "ui/level_select_panel.h"
#include "ui/settings_panel.h"
#include "ui/ui_main_manager.h"

namespace {
// Falls back to level 1 while there is no game manager or no profile.
std::int32_t PlayingLevel() {
    const GameManager* gm = GameManager::Instance();
    return gm && gm->PlayerProfile ? gm->PlayerProfile->GameLevel : 1;
}
}  // namespace

void TitlePanel::Open() {
    // A level saved before the grid kept its own record counts as reached.
    LevelProgress::NoteReached(PlayingLevel());
    SetFocused(Play);
    ShowState();
    ShowMatchPanels(false);
    Show();
    Engine::Log::Info("screen: title");
}

// A panel that starts hidden does nothing here and waits for a call to Open.
void TitlePanel::OnStart() {
    if (IsVisible()) Open();
}

void TitlePanel::PlayLevel() {
    Hide();
    LeaveForMatch();
    Engine::Log::Info("screen: pre-battle, level " + std::to_string(PlayingLevel()));
}

void TitlePanel::OpenLevels() {
    Hide();
    if (levelSelect) levelSelect->Open();
}

// With no game manager nothing is changed or stored.
void TitlePanel::NextDifficulty() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    gm->difficulty = DifficultyPreference::Next(gm->difficulty);
    DifficultyPreference::Store(gm->difficulty);
    // The level behind was built at the old one: the enemy's stats are set as it is built.
    if (GameController* gc = GameController::Instance()) gc->LoadLevel();
    ShowState();
    Engine::Log::Info("screen: difficulty " + std::string(ToString(gm->difficulty)));
}

void TitlePanel::PlayTwoPlayers() {
    if (GameController* gc = GameController::Instance()) gc->SetTwoPlayers(true);
    Hide();
    LeaveForMatch();
    Engine::Log::Info("screen: pre-battle, 2 players, level " + std::to_string(PlayingLevel()));
}

// No Hide here: SettingsPanel::Open hides the title it is given, and its Back opens that title
// again.
void TitlePanel::OpenSettings() {
    if (settings) settings->Open(this);
}

void TitlePanel::ToggleSound() {
    SoundPreference::Toggle();
    ShowState();
}

void TitlePanel::QuitGame() {
    Hide();
    if (Engine::Application* app = Engine::Application::Current()) app->Quit();
}

void TitlePanel::Back() {
    SetFocused(Quit);
}

void TitlePanel::LeaveForMatch() {
    ShowMatchPanels(true);
    // Off for good: a match played from here has the scene of any other (a replay of it builds
    // no title screens).
    GetSceneObject().SetActive(false);
    if (levelSelect) levelSelect->GetSceneObject().SetActive(false);
}

void TitlePanel::ShowMatchPanels(bool shown) {
    UIMainManager* ui = UIMainManager::Instance();
    if (!ui) return;
    // The two panels have different types, so both are cast to BaseUI to share one list.
    for (BaseUI* panel :
         {static_cast<BaseUI*>(ui->topPanel.Get()), static_cast<BaseUI*>(ui->bottomPanel.Get())}) {
        if (!panel) continue;
        if (shown) {
            // Coming back goes through the panel's own Show, while going away acts on its UI
            // element directly.
            panel->Show();
        } else if (Engine::UIElement* element = panel->UiElement()) {
            element->Hide(false);
        }
    }
}

// Captions are read afresh each frame while visible, so a change made elsewhere needs no notice to
// this panel.
void TitlePanel::OnUpdate() {
    if (IsVisible()) ShowState();  // M mutes from outside the menu too
}

void TitlePanel::ShowState() {
    if (playLabel)
        playLabel->text = Engine::TrFormat("PLAY LEVEL %d", {std::to_string(PlayingLevel())});
    if (soundLabel) soundLabel->text = SoundCaption();
    // Without a game manager the difficulty caption keeps its last text.
    if (const GameManager* gm = GameManager::Instance(); gm && difficultyLabel)
        difficultyLabel->text =
            Engine::TrFormat("DIFFICULTY: %s", {DifficultyName(gm->difficulty)});
    PaintFocus();
}
