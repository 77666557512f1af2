/*
 * Switches views by rewriting camera priorities and runs the timed steps as routines. The opening
 * shows the player, then the enemy, then the battle view, and finishes by telling the match that
 * the player's turn has begun. Following a shot is split in two: the battle camera steps down at
 * once, and a routine retargets the cameras and raises the bullet camera later.
 */
#include "camera/camera_controller.h"

#include "core/utils/wait_utils.h"
#include "engine/routine/waits.h"
#include "engine/scene/scene_object.h"
#include "engine/view/virtual_camera.h"

using Corvane::Core::Runtime::Utils::WaitUtils;
using Engine::VirtualCamera;

namespace {

// How long the opening shows the enemy's formation.
constexpr Engine::WaitForSeconds kEnemyShowWait{2.5};
constexpr Engine::WaitForNextFrame kOneFrame{};

void SetPriority(VirtualCamera* cam, int priority) {
    if (cam) cam->priority = priority;
}

}  // namespace

// `live` is written first, so a camera passed again among the others would end at standby. Null
// entries are skipped.
void CameraController::SetPriorities(VirtualCamera* live, VirtualCamera* a, VirtualCamera* b,
                                     VirtualCamera* c) {
    SetPriority(live, kLive);
    SetPriority(a, kStandby);
    SetPriority(b, kStandby);
    SetPriority(c, kStandby);
}

void CameraController::SetCameraStart() {
    StartRoutine(IeSetCamStart());
}

void CameraController::SetFollowBullet(Engine::SceneObject* target) {
    SetPriority(camBattle.Get(), kStandby);
    StartRoutine(Ie(Engine::Ref<Engine::SceneObject>(target)));
}

void CameraController::SetActiveCamPlayer() {
    SetPriorities(camPlayer.Get(), camEnemy.Get(), camBattle.Get(), camBullet.Get());
}

void CameraController::SetActiveCamEnemy() {
    SetPriorities(camEnemy.Get(), camPlayer.Get(), camBattle.Get(), camBullet.Get());
}

void CameraController::SetActiveCamShot() {
    StartRoutine(Ie2());
}

void CameraController::SetCamBulletPlayerPos() {
    if (camBattle) camBattle->follow = playerPosShot;
}

void CameraController::SetCamBulletEnemyPos() {
    if (camBattle) camBattle->follow = enemyPosShot;
}

void CameraController::SetCamEnemyShow() {
    if (camEnemy) camEnemy->lens.orthographicSize = cameraSizeShot;
}

Engine::Routine CameraController::IeSetCamStart() {
    SetActiveCamPlayer();
    co_await WaitUtils::Wait0p02Sec;
    SetActiveCamEnemy();
    co_await kEnemyShowWait;
    SetActiveCamShot();
    // The resize follows the 2.5 s showing, so on a first run the enemy camera shows the formation
    // at the size it already had.
    SetCamEnemyShow();
    co_await WaitUtils::Wait1p5Sec;
    // The first turn is written directly: no turn-change event, so nothing moves the cameras
    // away from the battle camera on the player's shot point.
    if (IMatch* m = match.Get()) m->TurnBegun(Turn::Player);
}

// The battle camera is retargeted along with the bullet camera, but its priority is left alone
// here. Its follow stays on the projectile until SetCamBulletPlayerPos or SetCamBulletEnemyPos
// gives it a shot point.
Engine::Routine CameraController::Ie(Engine::Ref<Engine::SceneObject> target) {
    co_await WaitUtils::WaitForFrame;
    if (camBullet) {
        camBullet->follow = target;
        camBullet->lookAt = target;
    }
    if (camBattle) {
        camBattle->follow = target;
        camBattle->lookAt = target;
    }
    SetPriority(camBullet.Get(), kLive);
    SetPriority(camPlayer.Get(), kStandby);
    SetPriority(camEnemy.Get(), kStandby);
}

Engine::Routine CameraController::Ie2() {
    // The priorities are written before the wait; nothing is left to do after it.
    SetPriorities(camBattle.Get(), camEnemy.Get(), camPlayer.Get(), camBullet.Get());
    co_await kOneFrame;
}
