#include "ui/bottom_panel.h"

#include "battle/match_hooks.h"
#include "match/game_controller.h"

void BottomPanel::OnFight() {
    MatchHooks::Fight().Emit();
    Hide();
    // The controller waits for the frame's end: a restart in this frame stops the fight too.
    if (GameController* gc = GameController::Instance()) gc->Fight();
}
