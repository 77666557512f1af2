#pragma once
// TitlePanel: the title screen the window game opens on, over the pre-battle screen of the
// saved level — PLAY LEVEL n (that level's fight button comes next), LEVELS (the level grid),
// DIFFICULTY (EASY, NORMAL, HARD in turn: kept, and the level behind built again at it),
// 2 PLAYERS (the same level with the enemy's side thrown by a second person on this screen,
// for the rest of the run; nothing of it is kept), SETTINGS (settings_panel.h), SOUND on/off,
// QUIT. The pause menu and the result come back to it (match_exit.h). Keys and pointer as in every
// menu (menu_panel.h); Esc moves the focus to QUIT, so Esc then Enter leaves the game as on most
// desktop title screens. While it or the level grid is open the match's own panels (the counters,
// the fight button) are away; they come back when the player leaves for the pre-battle screen.

#include "engine/scene/ref.h"
#include "ui/menu_panel.h"

namespace Engine {
class Text;
}
class LevelSelectPanel;
class SettingsPanel;

class TitlePanel : public Engine::Cloneable<TitlePanel, MenuPanel> {
public:
    enum Entry { Play = 0, Levels, Difficulty, TwoPlayers, Settings, Sound, Quit, kEntries };

    // Filled by the title screen's builder (Title, scenes/title_screens.cpp): `buttons` in
    // entry order and the captions that change; the level grid by BuildTitleScreens there.
    Engine::Ref<Engine::Text> playLabel;
    Engine::Ref<Engine::Text> soundLabel;
    Engine::Ref<Engine::Text> difficultyLabel;
    Engine::Ref<LevelSelectPanel> levelSelect;
    Engine::Ref<SettingsPanel> settings;

    TitlePanel() { buttons.resize(kEntries); }

    // Shows it with the focus on PLAY.
    void Open();
    void PlayLevel();
    void OpenLevels();
    void NextDifficulty();
    void PlayTwoPlayers();
    void OpenSettings();
    void ToggleSound();
    void QuitGame();
    void Back() override;

    // For the pre-battle screen: the match's panels back, the title screens switched off.
    void LeaveForMatch();
    // The counters and the fight button: away (at once) under the title screens, back (sliding
    // in) on the pre-battle screen.
    static void ShowMatchPanels(bool shown);

    // Shown from the start (the window game's first screen), it opens as Open does.
    void OnStart() override;
    void OnUpdate() override;

private:
    void ShowState();
};
