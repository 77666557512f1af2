#pragma once
// ScreenKeys: the keyboard on the screen's controls, for players at a desktop.
//   Esc          opens the pause menu, or closes it
//   Space, Enter presses the visible button: the pause menu's focused entry while it is open,
//                otherwise the fight button or the result's continue, whichever can be clicked
//   Up, Down     move the pause menu's focus (Left and Right too)
//   M            sound off or on (kept for the next start)
// A pressed button acts exactly as a click on it would, so a hidden one does nothing.

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace Engine {
class Button;
}
class PausePanel;

class ScreenKeys : public Engine::Cloneable<ScreenKeys, Engine::Behaviour> {
public:
    // Set in the editor.
    Engine::Ref<PausePanel> pausePanel;
    Engine::Ref<Engine::Button> fightButton;
    Engine::Ref<Engine::Button> continueButton;

    void OnUpdate() override;

private:
    void PressVisibleButton();
};
