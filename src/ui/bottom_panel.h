#pragma once
// BottomPanel: the fight button's panel. The button starts the battle: the panel hides, and at
// the end of that frame the game goes into battle with no turn yet and the cameras' opening
// sequence begins, at whose end the player has the first turn.

#include "ui/base_ui.h"

class BottomPanel : public Engine::Cloneable<BottomPanel, BaseUI> {
public:
    // The fight button's action.
    void OnFight();
};
