// Building one side's formation from a slot tree, placing the units and clearing the level.

#include "level/level_controller.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "battle/game_events.h"
#include "combat/army.h"
#include "combat/bar.h"
#include "combat/bough.h"
#include "combat/vines.h"
#include "data/game_data.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/text_label.h"
#include "engine/rope/rope_attachment.h"
#include "engine/scene/scene_object.h"
#include "match/game_manager.h"
#include "support/formation_scene.h"
#include "ui/top_panel.h"

namespace {

using namespace TestSupport;
using Engine::SceneObject;

// The constructor loads the scene, so a test body starts with an empty level and a fresh
// controller. Tests that build more than one level call LoadScene() again between builds, because
// objects and counters from an earlier build would otherwise be counted too.
class LevelBuild : public FormationScene {
protected:
    LevelBuild() { LoadScene(); }
    static glm::vec3 At(const SceneObject* o) { return o->transform.Position(); }
    // Compares per component with a tolerance, since the positions come out of chained float
    // transforms. The checks are non-fatal, so a wrong position still lets the rest of the
    // hierarchy be reported.
    static void Near(glm::vec3 a, glm::vec3 b) {
        EXPECT_NEAR(a.x, b.x, 1e-4f);
        EXPECT_NEAR(a.y, b.y, 1e-4f);
        EXPECT_NEAR(a.z, b.z, 1e-4f);
    }
    // The ropes and planks under a side container, in creation order.
    template <class T>
    std::vector<T*> Under(SceneObject* side) {
        // Only direct children of the side are searched, which is enough because the builder
        // parents every rope, plank and unit to the side container and not to each other. Index 0
        // is therefore the root rope or root plank, and later indexes follow the depth-first walk.
        std::vector<T*> out;
        for (const auto& c : side->Children())
            if (T* t = c->GetComponent<T>()) out.push_back(t);
        return out;
    }
};

// For this tree the walk gives root rope, root plank, A, second rope, lower plank, B, C. That
// order fixes the indexes used below: ropes[1] carries planks[1], and the units appear as A, B, C.
TEST_F(LevelBuild, SubtreesAreBuiltDepthFirstFromTheLeftEndAndHangFromTheirEndPoints) {
    // [plank: [unit A, plank: [unit B, unit C]]]
    auto level = MakeLevel(
        {PlankSlot({UnitSlot(1), PlankSlot({UnitSlot(2), UnitSlot(3)})})},
        {Record(1, ArmyType::Chicken), Record(2, ArmyType::Kong), Record(3, ArmyType::Wolf)});
    // This overload builds a single side and stops there: the units get no stats, are not entered
    // in playerDict and do not raise the panel's counts. The overload that takes only the level
    // does that as well.
    Controller().GenerateLevelData(*level, scene.parentPlayer.Get(), Controller().boughPlayer.Get(),
                                   TeamType::Player);
    const auto& units = Controller().players;
    ASSERT_EQ(units.size(), 3u);
    EXPECT_EQ(units[0]->armyType, ArmyType::Chicken);
    EXPECT_EQ(units[1]->armyType, ArmyType::Kong);
    EXPECT_EQ(units[2]->armyType, ArmyType::Wolf);

    auto ropes = Under<Vines>(scene.parentPlayer.Get());
    auto planks = Under<Bar>(scene.parentPlayer.Get());
    ASSERT_EQ(ropes.size(), 2u);
    ASSERT_EQ(planks.size(), 2u);
    Bar& root = *planks[0];
    Bar& lower = *planks[1];
    // The root rope starts at the branch anchor but is held by the side container.
    Near(At(&ropes[0]->GetSceneObject()), At(Controller().boughPlayer->position.Get()));
    // On a rope, obis[0] is the upper attachment and obis[1] the lower one. Position and
    // attachment are checked separately because the root rope is placed at one object and held by
    // another.
    EXPECT_EQ(ropes[0]->obis[0]->Target(), scene.parentPlayer);
    EXPECT_EQ(ropes[0]->obis[1]->Target(), &root.GetSceneObject());
    Near(At(&root.GetSceneObject()), At(ropes[0]->position.Get()));
    // Unit A on the root plank's left end; the second rope from its right end point (not
    // from the plank), carrying the lower plank at its `position` point.
    Near(units[0]->GetTransform().Position(), At(root.posLeft.Get()));
    // The plank's second left attachment holds the unit, and the unit keeps a handle to that same
    // attachment in obiParent. Both directions must agree, or the unit and the plank would refer
    // to different joints.
    EXPECT_EQ(root.obiLefts[1]->Target(), &units[0]->GetSceneObject());
    EXPECT_EQ(units[0]->obiParent.Get(), root.obiLefts[1].Get());
    Near(At(&ropes[1]->GetSceneObject()), At(root.posRight.Get()));
    EXPECT_EQ(ropes[1]->obis[0]->Target(), root.posRight.Get());
    EXPECT_EQ(ropes[1]->obis[1]->Target(), &lower.GetSceneObject());
    Near(At(&lower.GetSceneObject()), At(ropes[1]->position.Get()));
    // The lower plank points back to the top attachment of the rope that carries it, obis[0], and
    // not to the one that holds the plank itself.
    EXPECT_EQ(lower.obiParent[0].Get(), ropes[1]->obis[0].Get());
    // B left, C right of the lower plank.
    EXPECT_EQ(lower.obiLefts[1]->Target(), &units[1]->GetSceneObject());
    EXPECT_EQ(lower.obiRights[1]->Target(), &units[2]->GetSceneObject());
    Near(units[2]->GetTransform().Position(), At(lower.posRight.Get()));
    // Everything is a child of the side container and carries the side's tags.
    for (auto* r : ropes) EXPECT_EQ(r->GetSceneObject().tag, "VinePlayer");
    for (auto* p : planks) EXPECT_EQ(p->GetSceneObject().tag, "BarPlayer");
    for (auto& u : units) {
        EXPECT_EQ(u->GetSceneObject().tag, "Player");
        EXPECT_EQ(u->GetSceneObject().Parent(), scene.parentPlayer);
    }
}

TEST_F(LevelBuild, RootSlotsThatAreUnitsOrEmptyPlanksGiveJustTheRootRopeAndPlank) {
    struct Case {
        const char* name;
        std::vector<SlotInfo> root;
    };
    // Neither root yields a child: a unit in the root slot is not spawned, and an empty plank has
    // nothing to walk into. The record lists are empty as well, so the build must get through
    // without looking up a record.
    const std::vector<Case> cases{{"unit root slot", {UnitSlot(1)}},
                                  {"plank without sub-slots", {PlankSlot({})}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs its own scene, because the counts of exactly one rope and one plank
        // would double on the second pass.
        LoadScene();
        auto level = MakeLevel({}, {}, c.root, {});
        Controller().GenerateLevelData(*level, scene.parentEnemy.Get(),
                                       Controller().boughEnemy.Get(), TeamType::Enemy);
        EXPECT_TRUE(Controller().enemys.empty());
        EXPECT_EQ(Under<Vines>(scene.parentEnemy.Get()).size(), 1u);
        EXPECT_EQ(Under<Bar>(scene.parentEnemy.Get()).size(), 1u);
        EXPECT_EQ(Under<Vines>(scene.parentEnemy.Get())[0]->GetSceneObject().tag, "VineEnemy");
        EXPECT_EQ(Under<Bar>(scene.parentEnemy.Get())[0]->GetSceneObject().tag, "BarEnemy");
        // The root rope's top: the controller's own container field.
        EXPECT_EQ(Under<Vines>(scene.parentEnemy.Get())[0]->obis[0]->Target(), scene.parentEnemy);
    }
}

TEST_F(LevelBuild, TheLastMatchingRecordDecidesKindLevelAndMassNotTheSlot) {
    // The slot asks for 99 mass and two records share id 7. The first gives Chicken at 1.0, the
    // last Godzila at 2.25, so the expected unit is a Godzila of mass 2.25. Record 8 sits between
    // them to show that ids that don't match are passed over.
    auto level = MakeLevel({PlankSlot({UnitSlot(7, 99.0f)})},
                           {Record(7, ArmyType::Chicken, 1.0f), Record(8, ArmyType::Kong, 3.0f),
                            Record(7, ArmyType::Godzila, 2.25f, 2)});
    Controller().GenerateLevelData(*level, scene.parentPlayer.Get(), Controller().boughPlayer.Get(),
                                   TeamType::Player);
    ASSERT_EQ(Controller().players.size(), 1u);
    Army& unit = *Controller().players[0];
    EXPECT_EQ(unit.armyType, ArmyType::Godzila);
    EXPECT_FLOAT_EQ(unit.rigid->mass, 2.25f);
}

TEST_F(LevelBuild, PlacementTurnsMirrorsAndShiftsEachSideAndRegistersMatchingUnits) {
    auto level = MakeLevel(
        {PlankSlot({UnitSlot(1), UnitSlot(2)})},
        {Record(1, ArmyType::Chicken), Record(2, ArmyType::Wolf)},
        {PlankSlot({UnitSlot(1), PlankSlot({UnitSlot(2), UnitSlot(3)})})},
        {Record(1, ArmyType::Kong), Record(2, ArmyType::Kong), Record(3, ArmyType::Darkvander)});
    // Builds both sides, then places and registers the units. Ids 1 and 2 occur on both sides with
    // different kinds, so each side has to be matched against its own records.
    Controller().GenerateLevelData(*level);
    const auto& players = Controller().players;
    const auto& enemys = Controller().enemys;
    ASSERT_EQ(players.size(), 2u);
    ASSERT_EQ(enemys.size(), 3u);

    struct Case {
        const Army* unit;
        float angle;
        float depthScale;
        // Signed world offset along x: the player's bar goes to the negative side and the enemy's
        // to the positive side.
        float barShift;
    };
    const Case cases[] = {{players[0].Get(), 90.0f, -1.0f, -0.6f},
                          {players[1].Get(), 90.0f, -1.0f, -0.6f},
                          {enemys[0].Get(), -30.0f, 1.0f, 0.6f},
                          {enemys[2].Get(), -30.0f, 1.0f, 0.6f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        const glm::quat q = c.unit->mesh->transform.Rotation();
        // A turn about y by angle a has w = cos(a/2) and y = sin(a/2). The angle goes into these
        // functions unconverted, so 90 means 90 radians here; converting it to degrees first would
        // change how every unit faces.
        EXPECT_NEAR(q.w, std::cos(c.angle / 2), 1e-5f);
        EXPECT_NEAR(q.y, std::sin(c.angle / 2), 1e-5f);
        EXPECT_NEAR(q.x, 0.0f, 1e-6f);
        EXPECT_NEAR(q.z, 0.0f, 1e-6f);
        // 90 and -30 read as radians: turns of about 116.62 and 81.13 degrees about y.
        const float degrees = glm::degrees(2.0f * std::acos(std::abs(q.w)));
        // Half of 90 radians is 45, which is seven full turns plus 1.0177; doubled, that is 2.0354
        // radians or 116.62 degrees. For -30 the half angle gives w = -0.7597, and abs() turns it
        // into the equivalent shorter rotation of 81.13 degrees.
        EXPECT_NEAR(degrees, c.angle > 0 ? 116.62f : 81.13f, 0.01f);
        EXPECT_EQ(c.unit->mesh->transform.LocalScale(), glm::vec3(1.0f, 1.0f, c.depthScale));
        // The template puts the bar on the unit's axis; placement moves it 0.6 aside.
        const float offset =
            c.unit->hpBar->transform.Position().x - c.unit->GetTransform().Position().x;
        EXPECT_NEAR(offset, c.barShift, 1e-4f);
        EXPECT_EQ(c.unit->hpTxt->anchoredPosition3D, glm::vec3(0.0f, 0.0f, -0.1f));
        // Only the mesh child is turned and mirrored. The unit's own transform keeps the identity
        // rotation, so the collider offsets checked further down stay in unrotated axes.
        EXPECT_EQ(c.unit->GetTransform().Rotation(), glm::quat(1, 0, 0, 0));
    }
    EXPECT_EQ(Controller().playerDict.size(), 2u);
    EXPECT_EQ(Controller().enemyDict.size(), 3u);
    EXPECT_EQ(scene.topPanel->ArmyCount(), 2);
    EXPECT_EQ(scene.topPanel->EnemyCount(), 3);
    for (auto& u : enemys) {
        EXPECT_EQ(u->team, TeamType::Enemy);
        // The instance id is the key in enemyDict, not the record id from the level. The death
        // event carries the same id and the team, which together lead a listener to the right
        // entry in the right dictionary.
        EXPECT_EQ(u->Id, u->InstanceId());
        EXPECT_EQ(Controller().enemyDict.at(u->Id).Get(), u.Get());
        EXPECT_FALSE(u->hpBar->ActiveSelf());
        ASSERT_TRUE(u->DieEvent());
        EXPECT_EQ(u->DieEvent()->Id, u->Id);
        EXPECT_EQ(u->DieEvent()->teamType, TeamType::Enemy);
    }
    // The y value is compared with itself, so this pins only x and z: the centre is shifted 0.12
    // towards opposite sides for the two teams.
    EXPECT_EQ(players[0]->collider->center, glm::vec3(-0.12f, players[0]->collider->center.y, 0));
    EXPECT_EQ(enemys[0]->collider->center, glm::vec3(0.12f, enemys[0]->collider->center.y, 0));
    EXPECT_FLOAT_EQ(enemys[0]->collider->height, 1.2f);
    EXPECT_EQ(enemys[1]->Hp, enemys[1]->armyInfo->Hp);
}

TEST_F(LevelBuild, ARecordOfAnotherKindLeavesThatUnitOutAndCountsGrowOneByOne) {
    auto level = MakeLevel(
        {PlankSlot({UnitSlot(1), PlankSlot({UnitSlot(2), UnitSlot(3)})})},
        {Record(1, ArmyType::Chicken), Record(2, ArmyType::Kong), Record(3, ArmyType::Wolf)});
    Controller().GenerateLevelData(*level, scene.parentPlayer.Get(), Controller().boughPlayer.Get(),
                                   TeamType::Player);
    auto& units = Controller().players;
    // Changing the kind between build and registration is what makes the record stop matching.
    // Registration compares the kind as well as the id, so this unit is skipped while the one
    // after it is still handled.
    units[1]->armyType = ArmyType::Godzila;  // spawned as a Kong, now no longer its record's kind
    LevelData records = *level;
    Controller().SetInfo(records, units, TeamType::Player);
    // Two and not five: the single-side build registered nothing, so the entries come from this
    // call alone. The skipped unit has neither stats nor a death event, so code that walks the
    // list must not assume either exists.
    EXPECT_EQ(Controller().playerDict.size(), 2u);
    EXPECT_FALSE(units[1]->armyInfo);
    EXPECT_FALSE(units[1]->DieEvent());
    EXPECT_TRUE(units[2]->armyInfo);
    EXPECT_EQ(scene.topPanel->ArmyCount(), 2);
}

TEST_F(LevelBuild, TagsWithNoSideChangeNothingAndClearingNoSideEmptiesThePlayers) {
    auto level = MakeLevel({PlankSlot({UnitSlot(1)})}, {Record(1, ArmyType::Chicken)});
    Controller().GenerateLevelData(*level);
    // References to the objects themselves are taken here because the list is emptied later in the
    // test, while the objects live on.
    Army& unit = *Controller().players[0];
    Vines& rope = *Under<Vines>(scene.parentPlayer.Get())[0];
    Bar& plank = *Under<Bar>(scene.parentPlayer.Get())[0];
    Controller().SetTagArmy(unit, TeamType::None);
    Controller().SetTagVine(rope, TeamType::None);
    Controller().SetTagBar(plank, TeamType::None);
    EXPECT_EQ(unit.GetSceneObject().tag, "Player");
    EXPECT_EQ(rope.GetSceneObject().tag, "VinePlayer");
    EXPECT_EQ(plank.GetSceneObject().tag, "BarPlayer");

    // A side of None falls through to the player's list and dictionary, unlike the tag setters
    // above, which leave everything alone for it.
    Controller().ClearArmyList(TeamType::None);
    EXPECT_TRUE(Controller().players.empty());
    EXPECT_TRUE(Controller().playerDict.empty());
    EXPECT_EQ(scene.topPanel->ArmyCount(), 1);  // the counters are not touched
    // Clearing drops the handles only. The unit remains in the scene, so destroying it is a
    // separate job, done by Reset().
    EXPECT_TRUE(unit.GetSceneObject().ActiveSelf());
}

TEST_F(LevelBuild, ResetTwiceDestroysTheLevelOnceAndTheListsKeepEmptyHandles) {
    auto level = MakeLevel({PlankSlot({UnitSlot(1), UnitSlot(2)})},
                           {Record(1, ArmyType::Chicken), Record(2, ArmyType::Wolf)},
                           {PlankSlot({UnitSlot(1)})}, {Record(1, ArmyType::Kong)});
    Controller().GenerateLevelData(*level);
    app.RunFrames(3);
    EventCounter<ArmyDieEvent> deaths;
    Controller().Reset();
    // No frame has run since the first call, so the second one meets the same level again and must
    // cope with it. The result is looked at only after the next frame.
    Controller().Reset();
    app.Frame();
    EXPECT_TRUE(scene.parentPlayer->Children().empty());
    EXPECT_TRUE(scene.parentEnemy->Children().empty());
    // The entries outlive the objects: the size is still 2, yet each handle tests false. Anything
    // that iterates these containers after a reset has to check the handle before using it.
    EXPECT_EQ(Controller().players.size(), 2u);
    for (auto& u : Controller().players) EXPECT_FALSE(u);
    EXPECT_EQ(Controller().enemyDict.size(), 1u);
    EXPECT_FALSE(Controller().enemyDict.begin()->second);
    // Reset removes units without raising death events, so tearing a level down is not mistaken
    // for units being lost in battle.
    EXPECT_TRUE(deaths.seen.empty());
    Controller().Reset();  // nothing left to destroy
    app.Frame();
    // The next build starts each side's lists afresh.
    Controller().GenerateLevelData(*level);
    // Two and not four: the dead handles from the previous level are dropped before the new units
    // are added.
    EXPECT_EQ(Controller().players.size(), 2u);
    for (auto& u : Controller().players) EXPECT_TRUE(u);
}

}  // namespace

namespace {

TEST_F(LevelBuild, ALevelsEnemyStatScaleScalesOnlyTheEnemysHitPointsAndAttacks) {
    auto level = MakeLevel({PlankSlot({UnitSlot(1)})}, {Record(1, ArmyType::Kong)},
                           {PlankSlot({UnitSlot(1)})}, {Record(1, ArmyType::Kong)});
    Controller().GenerateLevelData(*level);
    // A copy, because the scene is loaded again below and this unit goes with it. It was built
    // with the default scale, and the check against the player's Kong shows that this leaves the
    // stats unchanged.
    const ArmyInfo plain = *Controller().enemys[0]->armyInfo;
    ASSERT_EQ(plain, *Controller().players[0]->armyInfo);

    level->enemyStatScale = 1.5f;
    LoadScene();
    Controller().GenerateLevelData(*level);
    const ArmyInfo& enemy = *Controller().enemys[0]->armyInfo;
    EXPECT_EQ(*Controller().players[0]->armyInfo, plain) << "the player's side is never scaled";
    // Results are rounded to the nearest integer with halves away from zero, so a stat of 25 at
    // 1.5 would become 38 and not 37.
    EXPECT_EQ(enemy.Hp, static_cast<int>(std::lround(plain.Hp * 1.5)));
    EXPECT_EQ(enemy.UnitAttack, static_cast<int>(std::lround(plain.UnitAttack * 1.5)));
    EXPECT_EQ(enemy.RopeAttack, static_cast<int>(std::lround(plain.RopeAttack * 1.5)));
    EXPECT_EQ(enemy.BarAttack, static_cast<int>(std::lround(plain.BarAttack * 1.5)));
    // The fire rate is left out of the scaling, so a stronger enemy hits harder without changing
    // this stat.
    EXPECT_EQ(enemy.RandomFireRate, plain.RandomFireRate);
    EXPECT_EQ(Controller().enemys[0]->Hp, enemy.Hp);

    ArmyInfo weak = plain;
    // A factor this small rounds the hit points to 0; the lower limit keeps the unit from starting
    // out dead.
    weak.Scale(1e-6f);
    EXPECT_EQ(weak.Hp, 1) << "a unit keeps at least one hit point";
    ArmyInfo huge = plain;
    huge.Scale(1e30f);
    // The product lies far outside the 32-bit range, so it has to be limited before the conversion
    // to an integer.
    EXPECT_EQ(huge.Hp, std::numeric_limits<std::int32_t>::max());
}

// The manager's difficulty picks the record's scale for it; a difficulty the record gives no
// scale plays the record's `enemyStatScale`.
TEST_F(LevelBuild, TheMatchsDifficultyPicksItsOwnEnemyStatScale) {
    auto level = MakeLevel({PlankSlot({UnitSlot(1)})}, {Record(1, ArmyType::Kong)},
                           {PlankSlot({UnitSlot(1)})}, {Record(1, ArmyType::Kong)});
    Controller().GenerateLevelData(*level);
    const ArmyInfo plain = *Controller().enemys[0]->armyInfo;
    level->enemyStatScale = 1.5f;
    // Only Hard gets a scale of its own. Easy and Normal have none and must fall back to 1.5,
    // while Hard must use 3.0 alone and not 1.5 times 3.0.
    level->hardEnemyStatScale = 3.0f;
    struct Case {
        Difficulty difficulty;
        float scale;
    };
    for (const Case c : {Case{Difficulty::Easy, 1.5f}, Case{Difficulty::Normal, 1.5f},
                         Case{Difficulty::Hard, 3.0f}}) {
        SCOPED_TRACE(std::string(ToString(c.difficulty)));
        LoadScene();
        ASSERT_TRUE(scene.gameManager);
        // As a level load builds it: with the match's difficulty.
        Controller().GenerateLevelData(scene.gameManager->gameData, *level, c.difficulty);
        EXPECT_EQ(Controller().enemys[0]->armyInfo->Hp,
                  static_cast<int>(std::lround(static_cast<float>(plain.Hp) * c.scale)));
        // The player's Kong is compared in full on each pass, so a difficulty that leaked into the
        // other side's stats would show up here.
        EXPECT_EQ(*Controller().players[0]->armyInfo, plain);
    }
}

// A plank slot's own rows make its rope and plank (for the root slot: the root rope and root
// plank) stronger; a slot without them takes the level's rows.
TEST_F(LevelBuild, APlankSlotsOwnRowsGiveItsRopeAndPlankTheirStrength) {
    SlotInfo root = PlankSlot({UnitSlot(1), PlankSlot({UnitSlot(2), UnitSlot(3)})});
    // The two overrides are set on different parts of different slots: the root has a rope row but
    // no plank row, and the nested plank in slotInfos[1] has a plank row but no rope row. Each
    // slot thus tests one override and one fallback.
    root.ropeLevel = 3;
    root.slotInfos[1].barLevel = 2;
    auto level = MakeLevel({root}, {Record(1, ArmyType::Chicken), Record(2, ArmyType::Kong),
                                    Record(3, ArmyType::Wolf)});
    Controller().GenerateLevelData(*level, scene.parentPlayer.Get(), Controller().boughPlayer.Get(),
                                   TeamType::Player);
    const GameData& data = *ShippedGameData();
    const auto ropes = Under<Vines>(scene.parentPlayer.Get());
    const auto planks = Under<Bar>(scene.parentPlayer.Get());
    ASSERT_EQ(ropes.size(), 2u);
    ASSERT_EQ(planks.size(), 2u);
    EXPECT_EQ(ropes[0]->Hp, data.ropeData->Row(3)->Hp) << "the root rope: the root slot's row";
    EXPECT_EQ(planks[0]->Hp, data.rawBarData->Row(1)->Hp) << "the root plank: the level's row";
    // The nested rope uses row 1, the level's row, although its parent slot asked for row 3: a
    // slot's own row is not inherited by the slots below it.
    EXPECT_EQ(ropes[1]->Hp, data.ropeData->Row(1)->Hp);
    EXPECT_EQ(planks[1]->Hp, data.rawBarData->Row(2)->Hp);
}

}  // namespace
