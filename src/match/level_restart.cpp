#include "match/level_restart.h"

#include "camera/camera_controller.h"
#include "input/input_controller.h"
#include "input/trajectory.h"
#include "level/level_controller.h"
#include "match/game_controller.h"

namespace LevelRestart {

void Restart() {
    GameController* gc = GameController::Instance();
    if (!gc) return;
    gc->StopAllRoutines();  // a pending turn change, a level loading half done
    gc->ShotAbandoned();
    if (gc->levelController) gc->levelController->StopAllRoutines();  // the enemy's attack
    if (CameraController* cameras = CameraController::Instance())
        cameras->StopAllRoutines();  // the opening, which would hand out the first turn
    if (InputController* input = InputController::Instance()) {
        input->StopAllRoutines();  // the throw waiting for the attack animation
        input->CancelAim();
    }
    gc->LoadLevel();
}

}  // namespace LevelRestart
