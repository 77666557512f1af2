// The spawner's templates: the start-up check of what its asset names, and the spawns.

#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "combat/army.h"
#include "combat/army_kinds.h"
#include "combat/bar.h"
#include "combat/bough.h"
#include "combat/effect.h"
#include "combat/fake_shepre.h"
#include "combat/plane_check.h"
#include "combat/shake_transform_s.h"
#include "combat/vines.h"
#include "data/unit_kinds.h"
#include "engine/anim/animator.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/text_label.h"
#include "engine/rope/rope.h"
#include "engine/rope/rope_attachment.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/scene_object.h"
#include "match/game_manager.h"
#include "scenes/content_check.h"
#include "support/formation_scene.h"

namespace {

using namespace TestSupport;

// Holds the spawner's asset, the templates it names and the fixed scene against one another. Some
// tests edit a copy of the asset's names and read the lines the check prints; others look
// templates up by name and inspect them without spawning. Tests that use the scene's pooler or its
// level controller call LoadScene first, since the spawns and generated levels go through the
// objects it sets up. The last one loads the shipped levels in turn and measures how low their
// units hang.
class FormationContent : public FormationScene {};

TEST_F(FormationContent, EveryNamedTemplateMustExistAndCarryItsComponent) {
    struct Case {
        const char* name;
        void (*edit)(ObjectPoolerData&);
        const char* line;  // empty: passes
    };
    // List entry 0 stands for no unit and no projectile, so index 2 of the army list is Kong and
    // index 2 of the projectiles is Stone. Cutting the army list to 5 leaves indexes 0 to 4 and
    // loses Wolf, and cutting the projectiles to 2 loses Stone.
    const Case cases[] = {
        {"shipped names", [](ObjectPoolerData&) {}, ""},
        {"missing plank", [](ObjectPoolerData& d) { d.Bar = "Plank"; },
         "pooler.json: /Bar: template \"Plank\" does not exist\n"},
        {"rope template as the plank", [](ObjectPoolerData& d) { d.Bar = "Vine"; },
         "pooler.json: /Bar: template \"Vine\" has no Bar on its root\n"},
        {"another kind at Kong's entry", [](ObjectPoolerData& d) { d.armyList[2] = "Wolf"; },
         "pooler.json: /armyList/2: template \"Wolf\" has no Kong on its root\n"},
        {"short unit list", [](ObjectPoolerData& d) { d.armyList.resize(5); },
         "pooler.json: /armyList: 5 entries, but entries 1 to 5 name the Chicken, Kong, Godzila, "
         "Darkvander and Wolf templates (entry 0 stands for None)\n"},
        {"named projectile missing", [](ObjectPoolerData& d) { d.Bullets[1] = "Pebble"; },
         "pooler.json: /Bullets/1: template \"Pebble\" does not exist\n"},
        {"the player's egg thrown by the enemy", [](ObjectPoolerData& d) { d.Bullets[2] = "Egg"; },
         "pooler.json: /Bullets/2: template \"Egg\" has no Stone on its root\n"},
        {"unset enemy projectile", [](ObjectPoolerData& d) { d.Bullets[2].clear(); },
         "pooler.json: /Bullets/2: no template named\n"},
        {"no enemy projectile", [](ObjectPoolerData& d) { d.Bullets.resize(2); },
         "pooler.json: /Bullets: 2 entries, but entries 1 to 2 name the Egg and Stone projectile "
         "templates (entry 0 stands for None)\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new copy for each case, so that one case's edit does not carry over into the next.
        ObjectPoolerData names = *Scenes::MakeFormationPooler();
        c.edit(names);
        std::ostringstream err;
        // The first character of an empty line is its terminator, so the check is expected to pass
        // exactly where no message is expected.
        EXPECT_EQ(Scenes::CheckPoolerTemplates(&names, "pooler.json", err), *c.line == '\0');
        // Compares the complete output, so a second message or a missing line break fails as well.
        EXPECT_EQ(err.str(), c.line);
    }
    std::ostringstream err;
    // A null asset is reported like any other mistake, with a line of its own.
    EXPECT_FALSE(Scenes::CheckPoolerTemplates(nullptr, "pooler.json", err));
    EXPECT_EQ(
        err.str(),
        "pooler.json: /: no ObjectPooler asset: the game cannot spawn units, ropes or planks\n");
}

TEST_F(FormationContent, TheShippedAssetNamesTheShippedTemplates) {
    // Reads the assets from the source tree, so the result does not depend on the folder the tests
    // are started in.
    FolderAssetSource source(std::string(RR_SOURCE_DIR) + "/assets");
    GameDataLoad load = LoadGameDataChecked(source);
    ASSERT_TRUE(load.pooler);
    // Kept in a variable because built refers to the object it points to; a temporary would be
    // gone before the comparisons.
    const auto made = Scenes::MakeFormationPooler();
    const ObjectPoolerData& built = *made;
    EXPECT_EQ(load.pooler->armyList, built.armyList);
    EXPECT_EQ(load.pooler->EffectList, built.EffectList);
    EXPECT_EQ(load.pooler->Bullets, built.Bullets);
    EXPECT_EQ(load.pooler->Bar, built.Bar);
    EXPECT_EQ(load.pooler->Vine, built.Vine);
    EXPECT_EQ(load.pooler->fakeShpere, built.fakeShpere);
    // The loader collects its complaints in the report, so an empty one means that the load raised
    // none.
    EXPECT_EQ(load.report.Entries().size(), 0u);
}

TEST_F(FormationContent, SpawnsTakeTheirEntryByValueAndKeepTheWorldPositionTheyWereMadeAt) {
    LoadScene();
    const ObjectPooler& pooler = *scene.gameManager->pooler;
    Engine::SceneObject& parent = Engine::SceneObject::Create("parent");
    // The parent is moved, doubled in size and turned by 30 degrees, so that local and world
    // positions differ. Taken as a local position, (1, 2, 0) would scale to (2, 4, 0), turn to
    // about (-0.27, 4.46, 0) and end near (2.73, 2.46, 1).
    parent.transform.SetPosition({3, -2, 1});
    parent.transform.SetLocalScale({2, 2, 2});
    parent.transform.SetLocalEulerAngles({0, 0, 30});
    const glm::vec3 at{1, 2, 0};

    Army* kong = pooler.SpawnArmy(ArmyType::Kong, at, &parent);
    ASSERT_NE(kong, nullptr);
    // SpawnArmy returns the base type, so the cast is what proves that the Kong class was made.
    EXPECT_NE(dynamic_cast<Kong*>(kong), nullptr);
    EXPECT_EQ(kong->GetSceneObject().Parent(), &parent);
    const glm::vec3 p = kong->GetTransform().Position();
    EXPECT_NEAR(p.x, at.x, 1e-5f);
    EXPECT_NEAR(p.y, at.y, 1e-5f);

    FakeShepre* decoy = pooler.SpawnFakeShpere(at, &parent);
    ASSERT_NE(decoy, nullptr);
    // The decoy is handed the same parent but stays at the top of the scene, so its position can
    // be compared exactly.
    EXPECT_EQ(decoy->GetSceneObject().Parent(), nullptr);
    EXPECT_EQ(decoy->GetTransform().Position(), at);
    pooler.SpawnEffect(EffectType::Hit, at, &parent);
    // The one child is the unit spawned first; the effect was given this parent too and is not
    // under it.
    EXPECT_EQ(parent.Children().size(), 1u);

    Vines* a = pooler.SpawnVine(at, nullptr);
    Vines* b = pooler.SpawnVine(at, nullptr);
    ASSERT_TRUE(a && b);
    // Two ropes made from one template must each refer to an object of their own, or removing one
    // rope would affect the other.
    EXPECT_NE(a->obiTrans.Get(), b->obiTrans.Get());
    Engine::Ref<Vines> kept(b);
    pooler.DestroyVine(a->GetSceneObject());
    // The frame lets the removal take effect before the other rope is checked.
    app.Frame();
    EXPECT_TRUE(kept);
    EXPECT_EQ(pooler.SpawnArmy(ArmyType::None, at, nullptr), nullptr);  // entry 0 is empty
}

}  // namespace

namespace {

// Every kind of the table has its template, built on its own class, and a look of its own.
TEST_F(FormationContent, UnitTemplatesCarryEverythingAUnitUsesAndLookApart) {
    // Holds one list of numbers per kind. A set drops equal lists, so it ends up as large as the
    // table only if no two kinds look the same.
    std::set<std::vector<float>> looks;
    for (const UnitKind& kind : UnitKinds()) {
        SCOPED_TRACE(std::string(kind.name));
        const Engine::SceneObject* tpl = Engine::Templates::Find(std::string(kind.name));
        ASSERT_NE(tpl, nullptr);
        const Army* army = tpl->GetComponent<Army>();
        ASSERT_NE(army, nullptr);
        EXPECT_EQ(KindOf(*army), kind.kind);
        // Compares addresses: the unit's references must point to the components on its own
        // template, not merely be set.
        EXPECT_EQ(army->collider.Get(), tpl->GetComponent<Engine::CapsuleCollider>());
        EXPECT_EQ(army->rigid.Get(), tpl->GetComponent<Engine::RigidBody>());
        EXPECT_EQ(army->anim.Get(), tpl->GetComponent<Engine::Animator>());
        // The references have different target types, and their common base lets one loop check
        // that each is set.
        const std::vector<const Engine::RefBase*> parts{&army->posShot,   &army->mesh,
                                                        &army->hpBar,     &army->hpTxt,
                                                        &army->hpProcess, &army->shakeTrans};
        for (const Engine::RefBase* part : parts) EXPECT_TRUE(*part);
        EXPECT_EQ(army->mesh->name, "mesh");
        EXPECT_EQ(army->mesh->Parent(), tpl);
        EXPECT_EQ(army->shakeTrans->GetSceneObject().name, "mesh");
        // The text and the filling part both sit under the health bar, so they move with it.
        EXPECT_EQ(army->hpTxt->GetSceneObject().Parent(), army->hpBar.Get());
        EXPECT_EQ(army->hpProcess->Parent(), army->hpBar.Get());
        EXPECT_EQ(tpl->tag, "Untagged");  // the level tags it by side
        const auto model = army->mesh->GetComponents<Engine::MeshRenderer>();
        EXPECT_GE(model.size(), 6u);
        // Four numbers for each piece of the model: red, green, blue and the width. Pieces are
        // taken in component order, so the same pieces in another order count as another look.
        std::vector<float> look;
        for (const auto* p : model)
            look.insert(look.end(), {p->color.r, p->color.g, p->color.b, p->localScale.x});
        looks.insert(look);
    }
    EXPECT_EQ(looks.size(), UnitKinds().size());
}

TEST_F(FormationContent, RopePlankDecoyAndEffectTemplatesHaveTheirPoints) {
    const Engine::SceneObject& vine = *Engine::Templates::Find("Vine");
    const Vines& vines = *vine.GetComponent<Vines>();
    ASSERT_TRUE(vines.obiTrans && vines.position);
    EXPECT_EQ(vines.obiTrans->GetComponents<Engine::RopeAttachment>().size(), 2u);
    EXPECT_NE(vine.GetComponent<Engine::Rope>(), nullptr);
    // The point lies one rope length below the root, at the rope's lower end.
    EXPECT_FLOAT_EQ(vines.position->transform.LocalPosition().y, -Scenes::kRopeLength);
    EXPECT_EQ(vine.GetComponentInChildren<ShakeTransformS>(), nullptr);

    const Engine::SceneObject& plank = *Engine::Templates::Find("Bar");
    const Bar& bar = *plank.GetComponent<Bar>();
    EXPECT_NE(plank.GetComponent<Engine::RigidBody>(), nullptr);
    EXPECT_TRUE(bar.hpBar && bar.hpTxt && bar.hpProcess && bar.shakeTrans);
    struct End {
        // A reference to the plank's own member, so the checks below look at the template itself
        // and not at a copy.
        const Engine::Ref<Engine::SceneObject>& point;
        const char* name;
        float x;
    };
    // The plank's root is its middle, so each end lies half the width away, the left one on the
    // negative side.
    for (const End& e : {End{bar.posLeft, "posLeft", -Scenes::kPlankWidth / 2},
                         End{bar.posRight, "posRight", Scenes::kPlankWidth / 2}}) {
        SCOPED_TRACE(e.name);
        ASSERT_TRUE(e.point);
        EXPECT_EQ(e.point->name, e.name);
        EXPECT_FLOAT_EQ(e.point->transform.LocalPosition().x, e.x);
        const auto holds = e.point->GetComponents<Engine::RopeAttachment>();
        // Both entries are read by index below, so the count has to be right first.
        ASSERT_EQ(holds.size(), 2u);
        // The order of the two attachments matters: index 0 is already bound to this end, and
        // index 1 is the free one.
        EXPECT_EQ(holds[0]->Target(), e.point.Get());  // the short rope hangs from the end
        EXPECT_EQ(holds[1]->Target(), nullptr);        // the level puts a unit there
        EXPECT_NE(e.point->GetComponent<Engine::Rope>(), nullptr);
    }

    const Engine::SceneObject& decoy = *Engine::Templates::Find("FakeShepre");
    const FakeShepre& fake = *decoy.GetComponent<FakeShepre>();
    EXPECT_TRUE(fake.mesh && fake.rigid);
    EXPECT_EQ(decoy.tag, "Untagged");
    for (const char* effect : {"HitEffect", "DayDutEffect"})
        EXPECT_NE(Engine::Templates::Find(effect)->GetComponent<Effect>(), nullptr) << effect;
}

TEST_F(FormationContent, TheFixedSceneHasNamedContainersAnchorsAndAPlaneBelowEverything) {
    LoadScene();
    for (Engine::SceneObject* side : {scene.parentPlayer.Get(), scene.parentEnemy.Get()}) {
        EXPECT_EQ(side->name, "Position");
        // Both containers have the same name, so it is their parents that can tell the sides
        // apart.
        ASSERT_NE(side->Parent(), nullptr);
    }
    const LevelController& c = Controller();
    EXPECT_EQ(c.boughPlayer->position->transform.Position(),
              scene.parentPlayer->transform.Position());
    EXPECT_EQ(c.boughEnemy->position->transform.Position(),
              scene.parentEnemy->transform.Position());
    const auto* plane = scene.killPlane->GetSceneObject().GetComponent<Engine::BoxCollider>();
    ASSERT_NE(plane, nullptr);
    EXPECT_TRUE(plane->isTrigger);
    // The box is measured from its middle, so its top is the position plus half its height.
    const float top = scene.killPlane->GetTransform().Position().y + plane->size.y / 2;
    EXPECT_FLOAT_EQ(top, Scenes::kKillPlaneTop);
    EXPECT_GE(plane->size.x, 100.0f);
    // The deepest shipped formation hangs well above it.
    auto data = TestSupport::ShippedGameData();
    // Starts far above any real height, so the first unit measured replaces it.
    float lowest = 1e9f;
    for (auto& level : data->levelDatas) {
        // A fresh scene for each level, so that units of the level before are not measured again.
        LoadScene();
        Controller().GenerateLevelData(*level);
        for (auto* list : {&Controller().players, &Controller().enemys})
            for (auto& u : *list)
                lowest = std::min(lowest, u->collider->center.y + u->GetTransform().Position().y);
    }
    // The height measured is that of a capsule's centre, so one more unit is taken off for the
    // part of the body below it.
    EXPECT_GT(lowest - 1.0f, Scenes::kKillPlaneTop);
}

}  // namespace
