// Every shipped level, built by the level controller and left to itself, and broken apart.

#include <gtest/gtest.h>

#include <cstdio>
#include <map>

#include "combat/army.h"
#include "combat/vines.h"
#include "core/events/event_manager.h"
#include "core/events/game_events.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/scene_object.h"
#include "support/formation_scene.h"

namespace {

using TestSupport::FormationScene;

class LevelPhysics : public FormationScene {};

TEST_F(LevelPhysics, EveryShippedLevelHangsStillForTenSeconds) {
    auto data = TestSupport::ShippedGameData();
    ASSERT_TRUE(data);
    for (std::size_t level = 0; level < data->levelDatas.size(); ++level) {
        SCOPED_TRACE("level record " + std::to_string(level));
        LoadScene();
        Controller().GenerateLevelData(*data->levelDatas[level]);
        std::map<int, float> placed;
        std::vector<Engine::Ref<Army>> units;
        for (auto* list : {&Controller().players, &Controller().enemys})
            for (auto& u : *list) {
                units.push_back(u);
                placed[u->InstanceId()] = u->GetTransform().Position().y;
            }
        RunSeconds(10.0);
        float worst = 0;
        for (auto& u : units) {
            ASSERT_TRUE(u) << "a unit was lost";
            const float drop = placed[u->InstanceId()] - u->GetTransform().Position().y;
            worst = std::max(worst, drop);
            EXPECT_LE(drop, 0.5f);
        }
        std::printf("level %zu: units %zu worst drop %.3f\n", level, units.size(), worst);
    }
}

}  // namespace
