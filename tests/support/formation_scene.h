#pragma once
// A headless level scene with the shipped formation templates and, when asked, the shipped
// designer data: the fixture of the level, combat and content tests. Header-only, for the test
// programs that link the game layer.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "content/formation_templates.h"
#include "content/level_scene.h"
#include "data/asset_source.h"
#include "data/data_validator.h"
#include "data/game_data.h"
#include "engine/app/application.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/scene.h"
#include "engine/scene/templates.h"
#include "level/level_controller.h"
#include "level/object_pooler.h"

namespace TestSupport {

// The shipped asset folder, loaded and checked once per test program.
inline std::shared_ptr<GameData> ShippedGameData() {
    static std::shared_ptr<GameData> data = [] {
        FolderAssetSource source(std::string(RR_SOURCE_DIR) + "/assets");
        GameDataLoad load = LoadGameDataChecked(source);
        return load.Valid() ? load.gameData : nullptr;
    }();
    return data;
}

class FormationScene : public ::testing::Test {
protected:
    FormationScene() {
        Engine::Physics::ResetSettings();
        Content::RegisterFormationTemplates();
    }
    ~FormationScene() override { Engine::Physics::ResetSettings(); }

    // The fixed level scene with the given content (the shipped data when none is given).
    Content::LevelScene& LoadScene(std::shared_ptr<GameData> data = nullptr,
                                   std::shared_ptr<ObjectPooler> pooler = nullptr) {
        if (!data) data = ShippedGameData();
        if (!pooler) pooler = Content::MakeFormationPooler();
        Engine::Scenes::Load("Level", [this, data, pooler](Engine::Scene&) {
            scene = Content::BuildLevelScene(data, pooler);
        });
        return scene;
    }
    LevelController& Controller() { return *scene.levelController; }
    Engine::PhysicsWorld& World() {
        return Engine::Scenes::Current().GetOrAddSystem<Engine::PhysicsWorld>();
    }
    void RunSeconds(double s) { app.RunSeconds(s); }

    Engine::Application app;
    Content::LevelScene scene;
};

}  // namespace TestSupport
