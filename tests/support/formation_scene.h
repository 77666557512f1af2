#pragma once
// A headless level scene with the shipped formation templates and, when asked, the shipped
// designer data: the fixture of the level, combat and content tests. Header-only, for the test
// programs that link the game layer.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "combat/object_pooler.h"
#include "data/asset_source.h"
#include "data/data_validator.h"
#include "data/game_data.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/application.h"
#include "engine/random/random.h"
#include "engine/scene/scene.h"
#include "engine/scene/templates.h"
#include "engine/settings/settings_store.h"
#include "level/level_controller.h"
#include "scenes/formation_templates.h"
#include "scenes/level_scene.h"
#include "scenes/match_scene.h"
#include "scenes/match_session.h"
#include "support/temp_store.h"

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
    // The fixed level scene with the given content (the shipped data when none is given).
    Scenes::LevelScene& LoadScene(std::shared_ptr<GameData> data = nullptr,
                                   std::shared_ptr<ObjectPooler> pooler = nullptr) {
        if (!data) data = ShippedGameData();
        if (!pooler) pooler = Scenes::MakeFormationPooler();
        return session.LoadLevel(data, pooler, Engine::RandomGenerator::kDefaultSeed);
    }
    LevelController& Controller() { return *scene.levelController; }
    Engine::PhysicsWorld& World() {
        return Engine::Scenes::Current().GetOrAddSystem<Engine::PhysicsWorld>();
    }
    void RunSeconds(double s) { app.RunSeconds(s); }

private:
    // The game manager's profile reads the settings store: never the user's own. Declared
    // first: it outlives the application.
    TempStore settingsDir_;

protected:
    Scenes::MatchSession session;
    Engine::Application& app = session.App();
    Scenes::LevelScene& scene = session.Scene().level;
};

}  // namespace TestSupport

#include "core/events/event_manager.h"
#include "data/slot_info.h"
#include "data/unit_info.h"

namespace TestSupport {

inline SlotInfo UnitSlot(float id, float slotMass = 0.0f) {
    SlotInfo s;
    s.slotID = id;
    s.HasUnit = true;
    s.Mass = slotMass;
    return s;
}
inline SlotInfo PlankSlot(std::vector<SlotInfo> below) {
    SlotInfo s;
    s.slotID = 100;
    s.HasUnit = false;
    s.slotInfos = std::move(below);
    return s;
}
inline UnitInfo Record(float slot, ArmyType kind, float mass = 1.5f, std::int32_t level = 1) {
    UnitInfo u(slot);
    u.unitID = kind;
    u.unitLevel = level;
    u.Mass = mass;
    return u;
}
// A level record on the first rope and plank rows with the given layouts and records.
inline std::shared_ptr<LevelData> MakeLevel(std::vector<SlotInfo> playerRoot,
                                            std::vector<UnitInfo> playerUnits,
                                            std::vector<SlotInfo> enemyRoot = {},
                                            std::vector<UnitInfo> enemyUnits = {}) {
    auto level = std::make_shared<LevelData>();
    level->ropeLevel = 1;
    level->barLevel = 1;
    level->mapPlayerData = std::make_shared<MapData>();
    level->mapPlayerData->slotInfos = std::move(playerRoot);
    level->mapEnemyData = std::make_shared<MapData>();
    level->mapEnemyData->slotInfos = std::move(enemyRoot);
    level->UnitPlayerInfos = std::move(playerUnits);
    level->UnitEnemyInfos = std::move(enemyUnits);
    return level;
}

// Counts the raises of one event class while it lives, keeping each raised copy.
template <class E>
class EventCounter {
public:
    EventCounter() {
        Corvane::Core::Runtime::EventManager::EventManager::Instance().AddListener(
            this, &EventCounter::On);
    }
    ~EventCounter() {
        Corvane::Core::Runtime::EventManager::EventManager::Instance().RemoveListener(
            this, &EventCounter::On);
    }
    EventCounter(const EventCounter&) = delete;
    void On(const E& e) { seen.push_back(e); }
    std::vector<E> seen;
};

}  // namespace TestSupport
