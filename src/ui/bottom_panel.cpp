/*
 * Announces the fight, hides the panel and leaves the state change to a coroutine, which after its
 * wait starts the battle before the cameras' opening.
 */
#include "ui/bottom_panel.h"

#include "battle/match_hooks.h"
#include "camera/camera_controller.h"
#include "core/utils/wait_utils.h"
#include "match/game_controller.h"

using Corvane::Core::Runtime::Utils::WaitUtils;

void BottomPanel::OnFight() {
    MatchHooks::Fight().Emit();
    Hide();
    StartRoutine(IeSetFight());
}

Engine::Routine BottomPanel::IeSetFight() {
    co_await WaitUtils::WaitForFrame;
    if (GameController* gc = GameController::Instance()) gc->FightStarted();
    if (CameraController* cameras = CameraController::Instance()) cameras->SetCameraStart();
}
