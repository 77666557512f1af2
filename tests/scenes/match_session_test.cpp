// The match session every way of playing goes through: what it hands out after a load, what a
// second load leaves of the first, and the order it ends things in (the trace relies on it).

#include "scenes/match_session.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/match_hooks.h"
#include "camera/camera_controller.h"
#include "combat/army.h"
#include "combat/plane_check.h"
#include "engine/canvas/button.h"
#include "engine/physics/physics.h"
#include "engine/platform/application.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/templates.h"
#include "engine/view/camera.h"
#include "hand/hand_controller.h"
#include "input/input_controller.h"
#include "input/trajectory.h"
#include "level/level_controller.h"
#include "match/game_controller.h"
#include "match/game_manager.h"
#include "scenes/formation_templates.h"
#include "support/formation_scene.h"
#include "support/temp_store.h"
#include "ui/game_over_panel.h"
#include "ui/top_panel.h"

namespace {

std::vector<std::string>& Said() {
    static std::vector<std::string> said;
    return said;
}

// Stands for the trace: says when it goes.
struct Watcher {
    ~Watcher() { Said().push_back("observer gone"); }
};

// A scene object that says when it goes.
class Farewell : public Engine::Cloneable<Farewell> {
public:
    void OnDestroy() override { Said().push_back("object gone"); }
};

class MatchSessionTest : public ::testing::Test {
protected:
    TestSupport::TempStore dir;
};

TEST_F(MatchSessionTest, HandsOutLiveRefsAndASecondLoadEmptiesTheFirstScenesOnes) {
    const auto data = TestSupport::ShippedGameData();
    ASSERT_TRUE(data);
    Scenes::MatchSession session(nullptr, Scenes::Presentation::Built);
    const Scenes::MatchScene first = session.Load(data, 3, 7);
    EXPECT_TRUE(first.gameController && first.input && first.trajectory && first.cameras &&
                first.mainCamera && first.hand);
    EXPECT_TRUE(first.level.gameManager && first.level.levelController && first.level.topPanel &&
                first.level.killPlane && first.level.parentPlayer && first.level.parentEnemy);
    EXPECT_TRUE(first.level.screen.fightButton && first.level.screen.gameOverPanel &&
                first.feedback.banner);
    EXPECT_EQ(first.gameController->levelController.Get(), first.level.levelController.Get());
    EXPECT_EQ(first.level.gameManager->PlayerProfile->GameLevel, 3);
    session.App().RunFrames(5);
    EXPECT_FALSE(first.level.levelController->playerDict.empty());

    const Scenes::MatchScene& second = session.Load(data, 4, 7);
    // The first scene's objects are gone: its records test empty instead of dangling.
    EXPECT_FALSE(first.gameController);
    EXPECT_FALSE(first.level.levelController);
    EXPECT_FALSE(first.level.screen.fightButton);
    ASSERT_TRUE(second.gameController);
    EXPECT_EQ(second.level.gameManager->PlayerProfile->GameLevel, 4);
}

TEST_F(MatchSessionTest, EndsEveryObjectWhileItsObserversListenThenTheObserversThenTheSettings) {
    const auto data = TestSupport::ShippedGameData();
    ASSERT_TRUE(data);
    Said().clear();
    Engine::Ref<GameController> controller;
    {
        Scenes::MatchSession session;
        session.Observe<Watcher>();
        EXPECT_NE(Engine::Templates::Find("UpdateManager"), nullptr);
        const Scenes::MatchScene& scene =
            session.Load(data, std::nullopt, 1, [](Scenes::MatchScene& built) {
                ASSERT_TRUE(built.level.levelController);  // the level part comes first
                Engine::SceneObject::Create("Farewell").AddComponent<Farewell>();
            });
        controller = scene.gameController;
        // The level scene keeps the formation pieces from meeting each other.
        EXPECT_FALSE(
            Engine::Physics::LayersCollide(Scenes::kFormationLayer, Scenes::kFormationLayer));
        session.App().RunFrames(3);
        EXPECT_TRUE(Said().empty());
    }
    EXPECT_EQ(Said(), (std::vector<std::string>{"object gone", "observer gone"}));
    EXPECT_FALSE(controller);
    EXPECT_EQ(Engine::Application::Current(), nullptr);
    EXPECT_EQ(Engine::Templates::Find("UpdateManager"), nullptr);
    EXPECT_TRUE(Engine::Physics::LayersCollide(Scenes::kFormationLayer, Scenes::kFormationLayer));
}

// An observer watches the match's hooks, which fire as each moment begins: one made after the
// level is built (after every listener of the game) still sees the last unit's death before the
// end that death announces.
TEST_F(MatchSessionTest, AnObserverMadeAfterTheBuildSeesADeathBeforeTheEndItAnnounces) {
    const auto data = TestSupport::ShippedGameData();
    ASSERT_TRUE(data);
    Scenes::MatchSession session;
    const Scenes::MatchScene& scene = session.Load(data, 1, 1);
    session.App().RunFrames(5);
    ASSERT_FALSE(scene.level.levelController->enemyDict.empty());
    struct Late {
        std::vector<std::string> seen;
        void Died(std::int32_t, TeamType team) {
            seen.push_back(team == TeamType::Enemy ? "die:Enemy" : "die:Player");
        }
        void Ended(bool win) { seen.push_back(win ? "end:win" : "end:loss"); }
    };
    Late& late = session.Observe<Late>();
    auto died = MatchHooks::UnitDied().Connect<&Late::Died>(late);
    auto ended = MatchHooks::Ended().Connect<&Late::Ended>(late);
    std::vector<Army*> enemies;
    for (const auto& unit : scene.level.levelController->enemys)
        if (unit) enemies.push_back(unit.Get());
    for (Army* unit : enemies) unit->OnDie();
    std::vector<std::string> expected(enemies.size(), "die:Enemy");
    expected.push_back("end:win");
    EXPECT_EQ(late.seen, expected);
}

}  // namespace
