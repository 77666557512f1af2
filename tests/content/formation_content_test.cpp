// The spawner's templates: the start-up check of what its asset names, and the spawns.

#include <gtest/gtest.h>

#include <sstream>

#include "combat/army.h"
#include "combat/army_kinds.h"
#include "combat/fake_shepre.h"
#include "combat/vines.h"
#include "content/content_check.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/scene_object.h"
#include "match/game_manager.h"
#include "support/formation_scene.h"

namespace {

using namespace TestSupport;

// Checks the names in a pooler's data in two stages, then spawns from them. The first test breaks
// one name at a time in a copy of the built-in data and compares the check's result and its exact
// report. The second holds the asset on disk to that same built-in data, so the two must change
// together. The last needs LoadScene first, because it spawns through the pooler of the scene's
// game manager.
class FormationContent : public FormationScene {};

TEST_F(FormationContent, EveryNamedTemplateMustExistAndCarryItsComponent) {
    struct Case {
        const char* name;
        void (*edit)(ObjectPoolerData&);
        const char* line;  // empty: passes
    };
    // Each edit breaks one entry, so one report line is expected. The shortened lists show which
    // index is missed first: resize(5) keeps entries 0 to 4 and entry 5 is reported, resize(2)
    // keeps 0 and 1 and entry 2 is reported.
    const Case cases[] = {
        {"shipped names", [](ObjectPoolerData&) {}, ""},
        {"missing plank", [](ObjectPoolerData& d) { d.Bar = "Plank"; },
         "pooler.json: ObjectPooler Bar: template \"Plank\" does not exist\n"},
        {"rope template as the plank", [](ObjectPoolerData& d) { d.Bar = "Vine"; },
         "pooler.json: ObjectPooler Bar: template \"Vine\" has no Bar on its root\n"},
        {"another kind at Kong's entry", [](ObjectPoolerData& d) { d.armyList[2] = "Wolf"; },
         "pooler.json: ObjectPooler armyList[2]: template \"Wolf\" has no Kong on its root\n"},
        {"short unit list", [](ObjectPoolerData& d) { d.armyList.resize(5); },
         "pooler.json: ObjectPooler armyList[5]: no template named\n"},
        {"named projectile missing", [](ObjectPoolerData& d) { d.Bullets[1] = "Pebble"; },
         "pooler.json: ObjectPooler Bullets[1]: template \"Pebble\" does not exist\n"},
        {"the player's egg thrown by the enemy", [](ObjectPoolerData& d) { d.Bullets[2] = "Egg"; },
         "pooler.json: ObjectPooler Bullets[2]: template \"Egg\" has no Stone on its root\n"},
        {"no enemy projectile", [](ObjectPoolerData& d) { d.Bullets.resize(2); },
         "pooler.json: ObjectPooler Bullets[2]: no template named\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Taken by value and built again for each case, so one case's edit cannot reach the next.
        ObjectPoolerData names = *Content::MakeFormationPooler();
        c.edit(names);
        std::ostringstream err;
        // The expected result comes from the expected text: an empty line means the check must
        // return true, otherwise false.
        EXPECT_EQ(Content::CheckPoolerTemplates(&names, "pooler.json", err), *c.line == '\0');
        EXPECT_EQ(err.str(), c.line);
    }
    std::ostringstream err;
    EXPECT_FALSE(Content::CheckPoolerTemplates(nullptr, "pooler.json", err));
    EXPECT_EQ(err.str(),
              "pooler.json: no ObjectPooler asset: the game cannot spawn units, ropes or planks\n");
}

TEST_F(FormationContent, TheShippedAssetNamesTheShippedTemplates) {
    FolderAssetSource source(std::string(RR_SOURCE_DIR) + "/assets");
    GameDataLoad load = LoadGameDataChecked(source);
    // Must stop the test here, since the comparisons below dereference the pooler.
    ASSERT_TRUE(load.pooler);
    const auto made = Content::MakeFormationPooler();
    const ObjectPoolerData& built = *made;
    EXPECT_EQ(load.pooler->armyList, built.armyList);
    EXPECT_EQ(load.pooler->EffectList, built.EffectList);
    EXPECT_EQ(load.pooler->Bullets, built.Bullets);
    EXPECT_EQ(load.pooler->Bar, built.Bar);
    EXPECT_EQ(load.pooler->Vine, built.Vine);
    EXPECT_EQ(load.pooler->fakeShpere, built.fakeShpere);
    EXPECT_EQ(load.report.Entries().size(), 0u);
}

TEST_F(FormationContent, SpawnsTakeTheirEntryByValueAndKeepTheWorldPositionTheyWereMadeAt) {
    LoadScene();
    const ObjectPooler& pooler = *scene.gameManager->pooler;
    Engine::SceneObject& parent = Engine::SceneObject::Create("parent");
    parent.transform.SetPosition({3, -2, 1});
    // Scale and rotation make local and world positions differ. If the spawn point (1, 2) were
    // taken as local, it would be scaled to (2, 4), turned by 30 degrees and shifted, ending near
    // (2.73, 2.46).
    parent.transform.SetLocalScale({2, 2, 2});
    parent.transform.SetLocalEulerAngles({0, 0, 30});
    const glm::vec3 at{1, 2, 0};

    Army* kong = pooler.SpawnArmy(ArmyType::Kong, at, &parent);
    ASSERT_NE(kong, nullptr);
    EXPECT_NE(dynamic_cast<Kong*>(kong), nullptr);
    EXPECT_EQ(kong->GetSceneObject().Parent(), &parent);
    const glm::vec3 p = kong->GetTransform().Position();
    // A tolerance is needed because this position passes through the parent's transform; the decoy
    // below has no parent and is compared exactly.
    EXPECT_NEAR(p.x, at.x, 1e-5f);
    EXPECT_NEAR(p.y, at.y, 1e-5f);

    FakeShepre* decoy = pooler.SpawnFakeShpere(at, &parent);
    ASSERT_NE(decoy, nullptr);
    EXPECT_EQ(decoy->GetSceneObject().Parent(), nullptr);
    EXPECT_EQ(decoy->GetTransform().Position(), at);
    pooler.SpawnEffect(EffectType::Hit, at, &parent);
    // The one child is Kong: neither the decoy nor the effect was attached, although both calls
    // were given the parent.
    EXPECT_EQ(parent.Children().size(), 1u);

    Vines* a = pooler.SpawnVine(at, nullptr);
    Vines* b = pooler.SpawnVine(at, nullptr);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a->obiTrans.Get(), b->obiTrans.Get());
    Engine::Ref<Vines> kept(b);
    pooler.DestroyVine(a->GetSceneObject());
    // Runs a frame so that a destruction put off to the frame's end has happened before the other
    // rope is checked.
    app.Frame();
    EXPECT_TRUE(kept);
    EXPECT_EQ(pooler.SpawnArmy(ArmyType::None, at, nullptr), nullptr);  // entry 0 is empty
}

}  // namespace
