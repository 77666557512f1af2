#pragma once
// CameraController: decides which of the level's four virtual cameras is live (priority 15;
// the others stand by at 10) and what the bullet and battle cameras follow. It plays the
// opening sequence when the fight starts — player's formation, the enemy's for 2.5 s, then the
// battle camera — and hands the first turn to the player at its end.

#include "battle/i_match.h"
#include "core/singleton/singleton.h"
#include "engine/routine/routine.h"
#include "engine/scene/ref.h"

namespace Engine {
class SceneObject;
class VirtualCamera;
}  // namespace Engine

class CameraController : public Corvane::Core::Runtime::Singleton::Singleton<CameraController> {
public:
    static constexpr int kLive = 15;
    static constexpr int kStandby = 10;

    CameraController() = default;
    CameraController(const CameraController&) = default;

    void Init() override {}

    // The opening sequence (about 4.02 s), at whose end the player has the first turn. The
    // fight runs it as a routine of the game controller (so a restart stops it); SetCameraStart
    // runs it on this director.
    void SetCameraStart();
    Engine::Routine IeSetCamStart();
    // A projectile was just spawned: the battle camera stands by at once, and at the end of
    // the frame the bullet camera follows it live.
    void SetFollowBullet(Engine::SceneObject* target);
    void SetActiveCamPlayer();
    void SetActiveCamEnemy();
    void SetActiveCamShot();
    void SetCamBulletPlayerPos();
    void SetCamBulletEnemyPos();
    void SetCamEnemyShow();

    // Filled by the match scene's builder (BuildMatchScene, scenes/match_scene.cpp).
    Engine::Ref<Engine::VirtualCamera> camPlayer;
    Engine::Ref<Engine::VirtualCamera> camEnemy;
    Engine::Ref<Engine::VirtualCamera> camBullet;
    Engine::Ref<Engine::VirtualCamera> camBattle;
    Engine::Ref<Engine::SceneObject> playerPosShot;
    Engine::Ref<Engine::SceneObject> enemyPosShot;
    // The match the opening hands the first turn to.
    Engine::Ref<IMatch> match;

private:
    // Only the one camera given is live; the others named stand by.
    void SetPriorities(Engine::VirtualCamera* live, Engine::VirtualCamera* a,
                       Engine::VirtualCamera* b, Engine::VirtualCamera* c);
    Engine::Routine Ie(Engine::Ref<Engine::SceneObject> target);
    Engine::Routine Ie2();

    float cameraSizeShot = 8.8f;
};
