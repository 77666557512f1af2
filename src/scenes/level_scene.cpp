#include "scenes/level_scene.h"

#include "combat/bough.h"
#include "combat/plane_check.h"
#include "combat/tags.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/render/backdrop.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "level/level_controller.h"
#include "match/game_manager.h"
#include "presentation/click_sparks.h"
#include "scenes/formation_templates.h"
#include "scenes/screen_panels.h"
#include "ui/top_panel.h"
#include "ui/ui_main_manager.h"

namespace Scenes {
namespace {

// The top of the ground the backdrop draws, just above the kill plane (world units).
constexpr float kGroundY = kKillPlaneTop + 1.5f;

Bough& MakeBough(const char* name, const glm::vec3& anchor, float towardCentre) {
    Engine::SceneObject& o = Engine::SceneObject::Create(name);
    // The branch reaches in from the edge of the screen to just past the anchor.
    o.transform.SetPosition({anchor.x - towardCentre * 1.5f, anchor.y + 0.3f, 0.0f});
    o.AddComponent<Engine::MeshRenderer>(
        Engine::Primitive::Cylinder, glm::vec4{0.4f, 0.28f, 0.15f, 1.0f}, glm::vec3{0.0f},
        glm::vec3{0.35f, 2.2f, 0.35f}, glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)));
    // The tree it grows from, at the edge of the screen, behind the formation.
    const float edge = anchor.x - towardCentre * 2.9f;
    const glm::vec4 bark{0.36f, 0.24f, 0.13f, 1.0f};
    Engine::SceneObject& tree = o.CreateChild("Tree");
    const float treeY = anchor.y - 6.0f;
    tree.transform.SetPosition({edge, treeY, 1.5f});
    // The trunk runs from the crown down into the ground, where roots spread and a shadow
    // lies, so the tree stands on the grass instead of ending in the air.
    const float trunkTop = treeY + 6.5f, trunkBottom = kGroundY - 0.4f;
    tree.AddComponent<Engine::MeshRenderer>(
        Engine::Primitive::Cylinder, bark,
        glm::vec3{0.0f, (trunkTop + trunkBottom) * 0.5f - treeY, 0.0f},
        glm::vec3{1.1f, (trunkTop - trunkBottom) * 0.5f, 1.1f});
    const float base = trunkBottom - treeY;
    tree.AddComponent<Engine::MeshRenderer>(
        Engine::Primitive::Sphere, glm::vec4{0.2f, 0.3f, 0.12f, 1.0f},
        glm::vec3{0.0f, base + 0.1f, 0.6f}, glm::vec3{3.2f, 0.45f, 0.6f});
    for (float side : {-1.0f, 1.0f})
        tree.AddComponent<Engine::MeshRenderer>(Engine::Primitive::Sphere, bark,
                                                glm::vec3{side * 0.55f, base + 0.35f, 0.0f},
                                                glm::vec3{1.1f, 0.7f, 0.9f});
    const glm::vec4 leaves[] = {{0.22f, 0.5f, 0.2f, 1.0f}, {0.3f, 0.6f, 0.24f, 1.0f}};
    const glm::vec3 crowns[] = {{0.0f, 8.4f, 0.6f},  {-1.4f, 7.6f, 0.8f}, {1.4f, 7.8f, 0.8f},
                                {-0.6f, 9.4f, 0.9f}, {0.8f, 9.2f, 0.9f},  {0.2f, 6.9f, 0.4f}};
    for (int i = 0; i < 6; ++i)
        tree.AddComponent<Engine::MeshRenderer>(Engine::Primitive::Sphere, leaves[i % 2], crowns[i],
                                                glm::vec3{2.6f - 0.2f * (i % 3)});
    // A few leaves along the branch itself.
    for (int i = 0; i < 3; ++i)
        o.AddComponent<Engine::MeshRenderer>(
            Engine::Primitive::Sphere, leaves[i % 2],
            glm::vec3{towardCentre * (-1.6f + 0.9f * static_cast<float>(i)), 0.25f, 0.3f},
            glm::vec3{0.55f, 0.4f, 0.4f});

    Engine::SceneObject& position = o.CreateChild("position");
    position.transform.SetPosition(anchor);
    Bough& bough = o.AddComponent<Bough>();
    bough.position = &position;
    return bough;
}

}  // namespace

LevelScene BuildLevelScene(std::shared_ptr<GameData> gameData, std::shared_ptr<ObjectPooler> pooler,
                           Presentation presentation) {
    Engine::Physics::SetLayersCollide(kFormationLayer, kFormationLayer, false);
    LevelScene scene;

    Engine::SceneObject& managers = Engine::SceneObject::Create("GameManager");
    scene.gameManager = &managers.AddComponent<GameManager>();
    scene.gameManager->gameData = std::move(gameData);
    scene.gameManager->pooler = std::move(pooler);

    scene.screen = BuildScreenPanels();
    scene.topPanel = scene.screen.topPanel;

    // Sky, hills and ground behind the formations; the ground sits just above the kill plane
    // so whatever falls drops out of sight into it.
    if (presentation == Presentation::Built) {
        Engine::Backdrop& backdrop =
            Engine::SceneObject::Create("Backdrop").AddComponent<Engine::Backdrop>();
        backdrop.groundY = kGroundY;
        backdrop.horizonY = kKillPlaneTop + 5.0f;
        Engine::SceneObject::Create("ClickSparks").AddComponent<ClickSparks>();
    }

    Engine::SceneObject& formations = Engine::SceneObject::Create("Formations");
    scene.parentPlayer = &formations.CreateChild(std::string(Anchors::kSideContainer));
    scene.parentPlayer->transform.SetPosition(kPlayerAnchor);
    scene.parentEnemy = &formations.CreateChild(std::string(Anchors::kSideContainer));
    scene.parentEnemy->transform.SetPosition(kEnemyAnchor);

    Bough& boughPlayer = MakeBough("BoughPlayer", kPlayerAnchor, 1.0f);
    Bough& boughEnemy = MakeBough("BoughEnemy", kEnemyAnchor, -1.0f);

    Engine::SceneObject& controller = Engine::SceneObject::Create("LevelController");
    scene.levelController = &controller.AddComponent<LevelController>();
    scene.levelController->boughPlayer = &boughPlayer;
    scene.levelController->boughEnemy = &boughEnemy;
    scene.levelController->parentPlayer = scene.parentPlayer;
    scene.levelController->parentEnemy = scene.parentEnemy;
    scene.levelController->gameData = scene.gameManager->gameData;
    scene.levelController->pooler = scene.gameManager->pooler;
    scene.levelController->difficulty = scene.gameManager->difficulty;

    // Wide enough for anything thrown off the screen, and tall enough that nothing falling
    // steps over it in one physics step.
    constexpr float kHeight = 8.0f;
    Engine::SceneObject& plane = Engine::SceneObject::Create("KillPlane");
    plane.transform.SetPosition({0.0f, kKillPlaneTop - kHeight * 0.5f, 0.0f});
    auto& box = plane.AddComponent<Engine::BoxCollider>();
    box.size = {1000.0f, kHeight, 10.0f};
    box.isTrigger = true;
    scene.killPlane = &plane.AddComponent<PlaneCheck>();
    return scene;
}

}  // namespace Scenes
