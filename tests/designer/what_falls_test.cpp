// What falls, read from the attachments, against what a real break does: every rope and plank
// of every shipped level is broken in a headless scene, and the units, planks and ropes that
// end in the kill plane must be exactly the ones the overlay named beforehand.

#include "designer/what_falls.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "combat/army.h"
#include "combat/bar.h"
#include "combat/vines.h"
#include "designer/what_falls_overlay.h"
#include "engine/rope/rope_attachment.h"
#include "engine/scene/scene_object.h"
#include "engine/time/time.h"
#include "support/formation_scene.h"

namespace {

using TestSupport::FormationScene;
using Ids = std::set<int>;

// One entry holds either a rope or a plank and leaves the other null; the test chooses what to
// query and what to break by looking at which is set.
struct Support {
    Engine::Ref<Vines> rope;
    Engine::Ref<Bar> plank;
};

// Looks at direct children only and keeps their order. The main test depends on that order: it
// counts supports in one scene and then picks number i in a newly built scene of the same level.
std::vector<Support> Supports(Engine::SceneObject& container) {
    std::vector<Support> out;
    for (const auto& c : container.Children()) {
        if (Vines* v = c->GetComponent<Vines>()) out.push_back({v, nullptr});
        if (Bar* b = c->GetComponent<Bar>()) out.push_back({nullptr, b});
    }
    return out;
}

// Collects ids so that the result can still be compared after the objects are destroyed. Refs that
// are already empty are skipped, so this has to be called while the objects still exist.
template <class T>
Ids IdsOf(const std::vector<Engine::Ref<T>>& list) {
    Ids ids;
    for (const auto& r : list)
        if (r) ids.insert(r->GetSceneObject().InstanceId());
    return ids;
}

// The id is stored beside the ref because an emptied ref can no longer be asked for it.
template <class T>
using Watched = std::vector<std::pair<int, Engine::Ref<T>>>;

struct Tracked {
    Watched<Army> units;
    Watched<Bar> planks;
    Watched<Vines> ropes;

    // An empty ref is left out, as Gone would otherwise count it as something that fell.
    template <class T>
    void Add(const Engine::Ref<T>& r, Watched<T>& into) {
        if (r) into.push_back({r->GetSceneObject().InstanceId(), r});
    }
    // Reads the refs of the prediction, not the tracked lists, and is true at once for an empty
    // set. The wait after a break then ends without running a frame.
    static bool AllGone(const FallingSet& s) {
        for (auto& u : s.units)
            if (u) return false;
        for (auto& p : s.planks)
            if (p) return false;
        for (auto& r : s.ropes)
            if (r) return false;
        return true;
    }
};

// An object counts as gone when its ref has become empty since Add stored it; the id kept beside
// it tells which one it was.
template <class T>
Ids Gone(const Watched<T>& list) {
    Ids ids;
    for (const auto& [id, ref] : list)
        if (!ref) ids.insert(id);
    return ids;
}

// Adds nothing to the scene fixture; it gives these tests a suite name of their own.
class WhatFalls : public FormationScene {};

// For each support the order is fixed: build the level, let it settle, ask what would fall, record
// ids, break the support, wait, compare. The question has to come before the break, since a broken
// support no longer carries what hung from it.
TEST_F(WhatFalls, EveryRopeAndPlankOfEveryShippedLevelDropsWhatItNamesAndNothingElse) {
    auto data = TestSupport::ShippedGameData();
    ASSERT_TRUE(data);
    int broken = 0;
    for (std::size_t level = 0; level < data->levelDatas.size(); ++level) {
        for (bool enemy : {false, true}) {
            LoadScene();
            Controller().GenerateLevelData(*data->levelDatas[level]);
            // This first scene serves only to count the supports. The number is kept by value
            // because the loop below loads a new scene on each pass.
            const std::size_t count =
                Supports(enemy ? *scene.parentEnemy : *scene.parentPlayer).size();
            for (std::size_t i = 0; i < count; ++i) {
                // A fresh formation for each break, settled as a player first sees it.
                LoadScene();
                Controller().GenerateLevelData(*data->levelDatas[level]);
                RunSeconds(0.5);
                // Looked up again after LoadScene, since a reference into the previous scene would
                // no longer be valid.
                Engine::SceneObject& side = enemy ? *scene.parentEnemy : *scene.parentPlayer;
                const Support s = Supports(side)[i];
                SCOPED_TRACE("level record " + std::to_string(level) +
                             (enemy ? " enemy" : " player") + " " + (s.rope ? "rope " : "plank ") +
                             std::to_string(i));
                const FallingSet said =
                    s.rope ? WhatFallsIfBroken(*s.rope) : WhatFallsIfBroken(*s.plank);

                // Everything of both sides, by id, to see what goes.
                Tracked all;
                for (auto* list : {&Controller().players, &Controller().enemys})
                    for (auto& unit : *list) all.Add(unit, all.units);
                for (Engine::SceneObject* c : {scene.parentPlayer.Get(), scene.parentEnemy.Get()})
                    for (const Support& x : Supports(*c)) {
                        if (x.rope) all.Add(x.rope, all.ropes);
                        if (x.plank) all.Add(x.plank, all.planks);
                    }

                // Taken before the damage: once the named objects are destroyed, IdsOf would skip
                // them and return empty sets.
                const Ids namedUnits = IdsOf(said.units), namedPlanks = IdsOf(said.planks),
                          namedRopes = IdsOf(said.ropes);
                // Counted now for the same reason, as u->team needs a living unit.
                std::int32_t players = 0, enemies = 0;
                for (const auto& u : said.units)
                    (u->team == TeamType::Player ? players : enemies)++;
                // Damage equal to the remaining Hp is just enough to break the support, whatever
                // its level gave it.
                if (s.rope) s.rope->TakeDamage(s.rope->Hp);
                if (s.plank) s.plank->TakeDamage(s.plank->Hp);
                ++broken;
                // Until what was named is gone (at most 5 s), then a second more for anything
                // else that might follow it down.
                const double start = Engine::Time::GameTime();
                while (Engine::Time::GameTime() - start < 5.0 && !all.AllGone(said)) app.Frame();
                RunSeconds(1.0);

                // Comparing whole sets catches both mistakes: something named that stayed up, and
                // something that fell without being named. Both sides are tracked, so a fall on
                // the far side shows here too.
                EXPECT_EQ(Gone(all.units), namedUnits) << "units";
                EXPECT_EQ(Gone(all.planks), namedPlanks) << "planks";
                EXPECT_EQ(Gone(all.ropes), namedRopes) << "ropes";
                EXPECT_EQ(said.playerUnits, players);
                EXPECT_EQ(said.enemyUnits, enemies);
                // The count for the side that was not hit has to be zero: breaking an enemy
                // support may name no player unit, and the reverse.
                EXPECT_EQ(enemy ? said.playerUnits : said.enemyUnits, 0) << "the other side";
            }
        }
    }
    std::printf("%d supports broken\n", broken);
}

}  // namespace

namespace {

TEST_F(WhatFalls, ABrokenSupportHoldsOnlyItsDecoyAndTheCaptionCountsEachSide) {
    auto data = TestSupport::ShippedGameData();
    ASSERT_TRUE(data);
    LoadScene();
    Controller().GenerateLevelData(*data->levelDatas[1]);
    RunSeconds(0.5);
    Vines* root = nullptr;
    // The root rope is the one whose first attachment targets the container itself rather than
    // another object in the formation. Should several match, the last child wins.
    for (const auto& c : scene.parentEnemy->Children())
        if (Vines* v = c->GetComponent<Vines>(); v && v->obis[0]->Target() == scene.parentEnemy)
            root = v;
    ASSERT_NE(root, nullptr);
    WhatFallsOverlay& overlay = WhatFallsOverlay::Create();
    EXPECT_EQ(overlay.Caption(), "");
    overlay.Point(*root);
    ASSERT_EQ(Controller().enemys.size(), 2u);  // both on the root plank
    EXPECT_EQ(overlay.falling.units.size(), 2u);
    // Both units and the root plank are named, yet the caption says 0 ropes: the rope being broken
    // is not counted as part of its own fall. The nouns follow the number, "1 plank" but "0
    // ropes".
    EXPECT_EQ(overlay.Caption(), "2 units fall: 0 player, 2 enemy; 1 plank, 0 ropes");

    // No frame runs between the break and the second Point, so the plank has had no time to fall.
    // The empty answer must come from the attachments as the break leaves them.
    root->TakeDamage(root->Hp);
    overlay.Point(*root);
    EXPECT_TRUE(overlay.falling.Empty()) << "a broken rope carries only its decoy";
    EXPECT_EQ(overlay.Caption(), "no unit falls; 0 planks, 0 ropes");
}

}  // namespace

#include "data/level_data.h"
#include "designer/slot_places.h"

namespace {

using SlotPlacesTest = WhatFalls;

// Three lists have to agree by index: the unit slots in the order SlotPlaces returns them, the
// units the controller spawned, and the unit records of the level.
TEST_F(SlotPlacesTest, EveryShippedSlotFindsItsUnitInSpawnOrderAndEveryPlankOnce) {
    auto data = TestSupport::ShippedGameData();
    ASSERT_TRUE(data);
    for (std::size_t level = 0; level < data->levelDatas.size(); ++level) {
        LoadScene();
        const LevelData& record = *data->levelDatas[level];
        Controller().GenerateLevelData(record);
        for (TeamType side : {TeamType::Player, TeamType::Enemy}) {
            SCOPED_TRACE("level record " + std::to_string(level) + " " +
                         std::string(ToString(side)));
            Engine::SceneObject& container =
                side == TeamType::Player ? *scene.parentPlayer : *scene.parentEnemy;
            // SlotPlaces starts from this plank and takes it by reference, so a side without one
            // has to stop the test here.
            const Bar* root = RootPlank(container);
            ASSERT_NE(root, nullptr);
            // Units go into vectors because their order is checked. Planks go into a set because
            // only repeats and the total matter.
            std::vector<float> unitKeys;
            std::vector<Engine::SceneObject*> units;
            std::set<Engine::SceneObject*> planks;
            for (const SlotPlace& p : SlotPlaces(*record.MapFor(side), *root)) {
                ASSERT_NE(p.object, nullptr) << "slot " << p.slotID;
                if (p.unit) {
                    unitKeys.push_back(p.slotID);
                    units.push_back(p.object);
                } else {
                    EXPECT_TRUE(planks.insert(p.object).second) << "plank named twice";
                }
            }
            const auto& spawned =
                side == TeamType::Player ? Controller().players : Controller().enemys;
            // A fatal check, so that the loop below does not index past the spawned units.
            ASSERT_EQ(units.size(), spawned.size());
            for (std::size_t i = 0; i < units.size(); ++i) {
                EXPECT_EQ(units[i], &spawned[i]->GetSceneObject()) << "unit " << i;
                EXPECT_EQ(unitKeys[i], record.UnitInfos(side)[i].slotID) << "unit " << i;
            }
            // Counts the planks really present under the container. Together with the check for
            // repeats, an equal total shows that no built plank was left out.
            std::size_t built = 0;
            for (const auto& c : container.Children()) built += c->GetComponent<Bar>() != nullptr;
            EXPECT_EQ(planks.size(), built);
        }
    }
}

}  // namespace
