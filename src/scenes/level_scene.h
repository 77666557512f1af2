#pragma once
// The fixed part of the level scene (what an editor would have laid out): the game manager
// holding the designers' content, the screen's panels (screen_panels.h), the level controller, the
// two branch anchors with their `position` points, the two side containers — named "Position"
// (a root plank's break recognises them by that name) under the parent "Formations", each
// where its root rope is held — and the kill plane below everything that can fall.

#include <glm/vec3.hpp>
#include <memory>

#include "engine/scene/ref.h"
#include "scenes/presentation.h"
#include "scenes/screen_panels.h"

class GameData;
class GameManager;
class LevelController;
class ObjectPooler;
class PlaneCheck;
class TopPanel;

namespace Engine {
class Scene;
class SceneObject;
}  // namespace Engine

namespace Scenes {

// Where each side's root rope is held, and the kill plane's top (world units).
inline constexpr glm::vec3 kPlayerAnchor{-4.5f, 5.0f, 0.0f};
inline constexpr glm::vec3 kEnemyAnchor{4.5f, 5.0f, 0.0f};
inline constexpr float kKillPlaneTop = -9.0f;

struct LevelScene {
    Engine::Ref<GameManager> gameManager;
    Engine::Ref<LevelController> levelController;
    ScreenPanels screen;
    Engine::Ref<TopPanel> topPanel;
    Engine::Ref<PlaneCheck> killPlane;
    Engine::Ref<Engine::SceneObject> parentPlayer;
    Engine::Ref<Engine::SceneObject> parentEnemy;
};

// Builds it into the current scene (call from a scene builder) and turns off collisions
// between the formation pieces. The templates must be registered first. Without presentation
// there is no backdrop.
LevelScene BuildLevelScene(std::shared_ptr<GameData> gameData,
                           std::shared_ptr<ObjectPooler> pooler,
                           Presentation presentation = Presentation::Built);

}  // namespace Scenes
