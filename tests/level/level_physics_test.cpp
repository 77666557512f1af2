// Every shipped level, built by the level controller and left to itself, and broken apart.

#include <gtest/gtest.h>

#include <cstdio>
#include <map>

#include "battle/game_events.h"
#include "combat/army.h"
#include "combat/bar.h"
#include "combat/vines.h"
#include "core/events/event_manager.h"
#include "engine/physics/rigid_body.h"
#include "engine/rope/rope_attachment.h"
#include "engine/scene/scene_object.h"
#include "engine/time/time.h"
#include "support/formation_scene.h"

namespace {

using TestSupport::FormationScene;

// Levels are built by the level controller, run for a stretch of game time, and judged by where
// their units end up. Two of the tests go through the shipped level records and load a fresh scene
// for each case; the last builds a small level of its own. Damage equal to the remaining Hp does
// the breaking. Each unit is then followed two ways: its Ref turns false once it is gone, and an
// event counter collects the deaths.
class LevelPhysics : public FormationScene {};

TEST_F(LevelPhysics, EveryShippedLevelHangsStillForTenSeconds) {
    auto data = TestSupport::ShippedGameData();
    ASSERT_TRUE(data);
    for (std::size_t level = 0; level < data->levelDatas.size(); ++level) {
        SCOPED_TRACE("level record " + std::to_string(level));
        LoadScene();
        Controller().GenerateLevelData(*data->levelDatas[level]);
        // Heights are taken before any frame runs, so the drop is measured from the placement
        // itself and includes the first settling of the ropes.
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
            // Must come before the next line, which dereferences the Ref; a lost unit ends the
            // whole test here.
            ASSERT_TRUE(u) << "a unit was lost";
            // Positive means lower: placed at 3.0 and now at 2.7 gives 0.3 and passes, 2.4 gives
            // 0.6 and fails. A unit that rose gives a negative drop, which also passes.
            const float drop = placed[u->InstanceId()] - u->GetTransform().Position().y;
            worst = std::max(worst, drop);
            EXPECT_LE(drop, 0.5f);
        }
        std::printf("level %zu: %zu units, lowest %.3f below its placement after 10 s\n", level + 1,
                    units.size(), worst);
    }
}

}  // namespace

namespace {

// How long until every unit in `units` is gone, or -1 after `limit` seconds.
double SecondsUntilAllGone(Engine::Application& app, const std::vector<Engine::Ref<Army>>& units,
                           double limit) {
    const double start = Engine::Time::GameTime();
    while (Engine::Time::GameTime() - start < limit) {
        // The frame runs before the check, so even an empty list costs one frame, and the time
        // returned can pass the limit by part of a frame.
        app.Frame();
        bool any = false;
        for (auto& u : units) any = any || static_cast<bool>(u);
        if (!any) return Engine::Time::GameTime() - start;
    }
    return -1.0;
}

TEST_F(LevelPhysics, BreakingASidesRootRopeDropsEveryUnitIntoTheKillPlaneWithinFiveSeconds) {
    auto data = TestSupport::ShippedGameData();
    ASSERT_TRUE(data);
    for (std::size_t level = 0; level < data->levelDatas.size(); ++level) {
        for (TeamType side : {TeamType::Player, TeamType::Enemy}) {
            SCOPED_TRACE("level record " + std::to_string(level) + ", " +
                         std::string(ToString(side)));
            LoadScene();
            Controller().GenerateLevelData(*data->levelDatas[level]);
            RunSeconds(1.0);
            // A copy, so the units to wait for and their count stay fixed whatever happens to the
            // controller's list during the fall.
            const auto units =
                side == TeamType::Player ? Controller().players : Controller().enemys;
            const auto others =
                side == TeamType::Player ? Controller().enemys : Controller().players;
            Engine::SceneObject* container =
                (side == TeamType::Player ? scene.parentPlayer : scene.parentEnemy).Get();
            Vines* root = nullptr;
            // The root is the rope whose first attachment targets the side's container itself;
            // ropes tied to anything else are passed over.
            for (const auto& c : container->Children())
                if (Vines* v = c->GetComponent<Vines>(); v && v->obis[0]->Target() == container)
                    root = v;
            ASSERT_NE(root, nullptr);
            // Created anew for each side, after the settling second and before the damage, so it
            // holds only the deaths this break causes.
            TestSupport::EventCounter<ArmyDieEvent> deaths;
            root->TakeDamage(root->Hp);
            const double took = SecondsUntilAllGone(app, units, 5.0);
            EXPECT_GE(took, 0.0) << "units still alive after 5 s";
            std::printf("level %zu %s: %zu units in the kill plane after %.2f s\n", level + 1,
                        std::string(ToString(side)).c_str(), units.size(), took);
            // Counting per Id catches what a total would hide: three units reporting 1, 1, 2 make
            // three events but only two entries.
            std::map<int, int> perUnit;
            for (const ArmyDieEvent& e : deaths.seen) {
                ++perUnit[e.Id];
                EXPECT_EQ(e.teamType, side);
            }
            EXPECT_EQ(perUnit.size(), units.size());
            for (auto& [id, n] : perUnit) EXPECT_EQ(n, 1) << "unit " << id;
            for (auto& u : others) EXPECT_TRUE(u);
        }
    }
}

TEST_F(LevelPhysics, AUnitHitToZeroAndUnitsUnderABrokenPlankFallAndDie) {
    // Enemy side: [plank: [plank: [unit D, unit E], unit F]].
    auto level = TestSupport::MakeLevel(
        {TestSupport::PlankSlot({TestSupport::UnitSlot(1), TestSupport::UnitSlot(2)})},
        {TestSupport::Record(1, ArmyType::Chicken), TestSupport::Record(2, ArmyType::Wolf)},
        {TestSupport::PlankSlot(
            {TestSupport::PlankSlot({TestSupport::UnitSlot(1), TestSupport::UnitSlot(2)}),
             TestSupport::UnitSlot(3)})},
        {TestSupport::Record(1, ArmyType::Kong, 2.5f), TestSupport::Record(2, ArmyType::Godzila),
         TestSupport::Record(3, ArmyType::Wolf)});
    LoadScene();
    Controller().GenerateLevelData(*level);
    RunSeconds(2.0);
    TestSupport::EventCounter<ArmyDieEvent> deaths;

    Army& chicken = *Controller().players[0];
    // Copied now because the reference must not be used once the unit is destroyed.
    const std::int32_t chickenId = chicken.Id;
    chicken.TakeDamage(chicken.Hp);
    EXPECT_GE(SecondsUntilAllGone(app, {Controller().players[0]}, 5.0), 0.0);
    ASSERT_EQ(deaths.seen.size(), 1u);
    EXPECT_EQ(deaths.seen[0].Id, chickenId);
    // Index 1 still means the wolf only because a dead unit keeps its slot in the list.
    EXPECT_TRUE(Controller().players[1]);

    Bar* lower = nullptr;
    // The inner plank is told from the outer one by its first rope, which hangs from an object
    // named "posLeft".
    for (const auto& c : scene.parentEnemy->Children())
        if (Bar* b = c->GetComponent<Bar>(); b && b->obiParent[0]->Target()->name == "posLeft")
            lower = b;
    ASSERT_NE(lower, nullptr);
    // Taken before the break, since the raw pointer cannot tell whether the plank still exists.
    Engine::Ref<Bar> plankRef(lower);
    lower->TakeDamage(lower->Hp);
    EXPECT_GE(SecondsUntilAllGone(app, {Controller().enemys[0], Controller().enemys[1]}, 5.0), 0.0);
    // The counter has run since before the chicken fell: one death then, plus two from the plank.
    EXPECT_EQ(deaths.seen.size(), 3u);
    EXPECT_TRUE(Controller().enemys[2]);  // the unit on the other end still hangs
    // The wait above ends with the last unit, so the plank gets another second to fall.
    RunSeconds(1.0);
    EXPECT_FALSE(plankRef);  // the plank fell through too
}

}  // namespace
