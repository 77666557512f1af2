#pragma once
// The whole level scene of a match: the fixed level part (managers, level controller, anchors,
// side containers, kill plane) plus what plays the match — the game controller, the player's
// input with its throw preview, the main camera with its blender, the four virtual cameras and
// the two shot points the battle camera follows, the camera director, and the hand overlay
// (hand_overlay.h: off until its switches are set) with the match's feedback and sounds when
// presentation is built (presentation.h).

#include <memory>

#include "engine/scene/ref.h"
#include "scenes/level_scene.h"
#include "scenes/match_feedback.h"

class CameraController;
class GameController;
class HandController;
class InputController;
class Trajectory;
namespace Engine {
class Camera;
class VirtualCamera;
}  // namespace Engine

namespace Scenes {

// Every template the level scene spawns from: formations, projectiles, the preview's dot and
// the framework's own.
void RegisterGameTemplates(Presentation presentation = Presentation::Built);

// The spawner naming every template RegisterGameTemplates makes.
std::shared_ptr<ObjectPooler> MakeGamePooler();

struct MatchScene {
    LevelScene level;
    Engine::Ref<GameController> gameController;
    Engine::Ref<InputController> input;
    Engine::Ref<Trajectory> trajectory;
    Engine::Ref<CameraController> cameras;
    Engine::Ref<Engine::Camera> mainCamera;
    Engine::Ref<HandController> hand;
    MatchFeedback feedback;
};

// Views, world units: the lens sizes are half the view's height (framed for 9:16 portrait;
// wider windows show more sideways).
inline constexpr float kFormationLens = 8.0f;
inline constexpr float kBattleLens = 9.5f;
inline constexpr float kBulletLens = 9.0f;
inline constexpr float kCameraDepth = -10.0f;

// Builds it into the current scene (call from a scene builder). Without presentation `hand`
// and every part of `feedback` are empty.
MatchScene BuildMatchScene(std::shared_ptr<GameData> gameData,
                           std::shared_ptr<ObjectPooler> pooler,
                           Presentation presentation = Presentation::Built);

}  // namespace Scenes
