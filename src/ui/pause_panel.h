#pragma once
// PausePanel: the pause menu — Resume, Restart level, Settings, Sound on/off, Levels, Title,
// Quit (Levels and Title only where the game has its title screens; match_exit.h). Esc or the
// window losing focus opens it; Esc again, or Resume, closes it. While it is open game time stands
// still (time scale 0: physics, routines and camera blends wait) and the match takes no
// touches (the drag in progress is dropped), while the menu's own buttons still click. Arrows
// move the focused entry; Space or Enter presses it (menu_panel.h). It stays shut while a screen
// outside a match (the title, the level grid) is open: there is no match to pause.
//
// Restart works from any moment of a match (the game controller's Restart) and also puts the
// panels back as before a battle: the fight button shown, the result hidden.

#include <vector>

#include "engine/scene/ref.h"
#include "ui/menu_panel.h"

namespace Engine {
class Text;
}  // namespace Engine
class SettingsPanel;
class TitlePanel;

class PausePanel : public Engine::Cloneable<PausePanel, MenuPanel> {
public:
    enum Entry { Resume = 0, Restart, Settings, Sound, Levels, Title, Quit, kEntries };

    // Filled by the pause menu's builder (PauseMenu, scenes/screen_panels.cpp): `buttons` in
    // entry order and the sound entry's caption; the screens over which the menu never opens
    // by BuildTitleScreens (scenes/title_screens.cpp).
    Engine::Ref<Engine::Text> soundLabel;
    std::vector<Engine::Ref<MenuPanel>> screensOutsideMatch;
    Engine::Ref<SettingsPanel> settings;
    Engine::Ref<TitlePanel> title;  // none without title screens

    PausePanel() { buttons.resize(kEntries); }

    bool IsOpen() const override { return open_; }
    void Back() override { Close(); }

    void Open();
    void Close();
    void RestartLevel();
    void ToggleSound();
    void OpenSettings();
    void OpenLevels();
    void OpenTitle();
    void QuitGame();

    void OnStart() override;
    void OnUpdate() override;
    void OnAppPause(bool pause) override;
    void OnDisable() override;

private:
    void ShowState();

    bool open_ = false;
    float timeScaleBefore_ = 1.0f;
};
