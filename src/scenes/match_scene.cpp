#include "scenes/match_scene.h"

#include <glm/vec3.hpp>
#include <string>

#include "camera/camera_controller.h"
#include "combat/object_pooler.h"
#include "combat/plane_check.h"
#include "engine/render/viewport.h"
#include "engine/scene/scene_object.h"
#include "engine/view/camera.h"
#include "engine/view/camera_blender.h"
#include "engine/view/virtual_camera.h"
#include "hand/hand_controller.h"
#include "input/input_controller.h"
#include "input/key_aim.h"
#include "input/trajectory.h"
#include "level/level_controller.h"
#include "match/game_controller.h"
#include "presentation/sound_cues.h"
#include "scenes/formation_templates.h"
#include "scenes/framework_templates.h"
#include "scenes/hand_overlay.h"
#include "scenes/projectile_templates.h"
#include "scenes/sprite_art.h"
#include "ui/screen_keys.h"

namespace Scenes {
namespace {

using Engine::SceneObject;
using Engine::VirtualCamera;

// Formations hang from y 5 down to about y −4; the views centre a little below the branch.
constexpr float kViewCentreY = -0.5f;
constexpr glm::vec3 kPlayerShotPoint{-2.5f, kViewCentreY, 0.0f};
constexpr glm::vec3 kEnemyShotPoint{2.5f, kViewCentreY, 0.0f};

VirtualCamera& MakeVirtualCamera(SceneObject& parent, const std::string& name, glm::vec3 at,
                                 float lens) {
    SceneObject& o = parent.CreateChild(name);
    o.transform.SetPosition({at.x, at.y, kCameraDepth});
    auto& cam = o.AddComponent<VirtualCamera>();
    cam.lens.orthographicSize = lens;
    cam.priority = CameraController::kStandby;
    return cam;
}

}  // namespace

void RegisterGameTemplates(Presentation presentation) {
    RegisterFrameworkTemplates();
    RegisterFormationTemplates(presentation);
    RegisterProjectileTemplates();
    RegisterSpriteArt();
}

std::shared_ptr<ObjectPooler> MakeGamePooler() {
    return MakeFormationPooler();
}

MatchScene BuildMatchScene(std::shared_ptr<GameData> gameData, std::shared_ptr<ObjectPooler> pooler,
                           Presentation presentation) {
    MatchScene scene;
    // The main camera first: the input controller takes it when it comes to life.
    SceneObject& camObject = SceneObject::Create("Main Camera");
    camObject.tag = Engine::Camera::kMainCameraTag;
    camObject.transform.SetPosition({kPlayerAnchor.x, kViewCentreY, kCameraDepth});
    Engine::Camera& mainCamera = camObject.AddComponent<Engine::Camera>();
    mainCamera.orthographicSize = kFormationLens;
    // Every view is framed for portrait; a wider window slides toward the middle of the two
    // formations, so the one the player aims at is in view with the one that throws.
    mainCamera.framedAspect = Engine::kViewAspect;
    mainCamera.wideFocusX = (kPlayerAnchor.x + kEnemyAnchor.x) * 0.5f;
    scene.mainCamera = mainCamera;
    camObject.AddComponent<Engine::CameraBlender>();

    scene.level = BuildLevelScene(std::move(gameData), std::move(pooler), presentation);

    SceneObject& rig = SceneObject::Create("Cameras");
    SceneObject& playerShot = rig.CreateChild("PlayerPosShot");
    playerShot.transform.SetPosition(kPlayerShotPoint);
    SceneObject& enemyShot = rig.CreateChild("EnemyPosShot");
    enemyShot.transform.SetPosition(kEnemyShotPoint);
    CameraController& cameras = rig.AddComponent<CameraController>();
    cameras.camPlayer =
        MakeVirtualCamera(rig, "CamPlayer", {kPlayerAnchor.x, kViewCentreY, 0}, kFormationLens);
    cameras.camPlayer->priority = CameraController::kLive;
    cameras.camEnemy =
        MakeVirtualCamera(rig, "CamEnemy", {kEnemyAnchor.x, kViewCentreY, 0}, kFormationLens);
    cameras.camBullet = MakeVirtualCamera(rig, "CamBullet", {0, kViewCentreY, 0}, kBulletLens);
    cameras.camBattle = MakeVirtualCamera(rig, "CamBattle", kPlayerShotPoint, kBattleLens);
    cameras.camBattle->follow = &playerShot;
    // A shot falling out of play leaves the view at the formations' framing rather than
    // dragging it down to the grass after itself.
    cameras.camBullet->followMinY = kViewCentreY;
    cameras.camBattle->followMinY = kViewCentreY;
    cameras.playerPosShot = &playerShot;
    cameras.enemyPosShot = &enemyShot;
    scene.cameras = cameras;

    Trajectory& trajectory = BuildThrowPreview();
    scene.trajectory = trajectory;

    InputController& input = SceneObject::Create("InputController").AddComponent<InputController>();
    input.trajectory = trajectory;
    scene.input = input;
    KeyAim& keyAim = input.GetSceneObject().AddComponent<KeyAim>();
    if (scene.level.screen.keys) scene.level.screen.keys->keyAim = keyAim;

    GameController& controller =
        SceneObject::Create("GameController").AddComponent<GameController>();
    controller.levelController = scene.level.levelController;
    scene.gameController = controller;
    // The parts below the controller are handed the match here, once: none looks it up.
    const Engine::Ref<IMatch> match(controller);
    cameras.match = match;
    input.match = match;
    input.level = scene.level.levelController;
    scene.level.levelController->match = match;
    scene.level.killPlane->match = match;

    if (presentation == Presentation::LeftOut) return scene;
    scene.hand = BuildHandOverlay();
    SceneObject::Create("SoundCues").AddComponent<SoundCues>();
    // After the input controller: its touch handlers hear each press after the controller
    // picked (or did not pick) a shooter.
    scene.feedback =
        BuildMatchFeedback(scene.level.screen, mainCamera, *scene.level.levelController);
    return scene;
}

}  // namespace Scenes
