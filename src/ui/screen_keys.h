#pragma once
// ScreenKeys: the keyboard on the screen's controls, for players at a desktop.
//   Esc          the open menu's Back (the pause menu closes, the level grid goes back to the
//                title); with no menu open it opens the pause menu
//   Space, Enter presses the visible button: the open menu's focused entry, otherwise the fight
//                button or the result's continue, whichever can be clicked
//   arrows       move the open menu's focus (menu_panel.h)
//   M            sound off or on (kept for the next start)
//   pad B, Start a gamepad's Back in the open menu; Start opens or closes the pause menu
// (a gamepad's A is Return and its D-pad the arrows). Esc that cancels an aim (key_aim.h)
// does no more.
// A pressed button acts exactly as a click on it would, so a hidden one does nothing.

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace Engine {
class Button;
}
class KeyAim;
class MenuPanel;
class PausePanel;

class ScreenKeys : public Engine::Cloneable<ScreenKeys, Engine::Behaviour> {
public:
    // Filled by the level scene's panel builder (BuildScreenPanels, scenes/screen_panels.cpp)
    // and, for the title's menus, by BuildTitleScreens (scenes/title_screens.cpp). `menus`: the
    // screen's other menus; the first open one has the keys (the pause menu, when open, comes
    // before them all).
    Engine::Ref<PausePanel> pausePanel;
    Engine::Ref<MenuPanel> settingsPanel;  // over every other menu while open
    std::vector<Engine::Ref<MenuPanel>> menus;
    Engine::Ref<Engine::Button> fightButton;
    Engine::Ref<Engine::Button> continueButton;
    Engine::Ref<KeyAim> keyAim;  // the match scene's, when it has one

    void OnUpdate() override;

private:
    MenuPanel* OpenMenu() const;
    void PressVisibleButton();
};
