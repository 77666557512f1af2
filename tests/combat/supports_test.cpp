// Hit point bars, hits, drops and breaks of units, ropes and planks, with the decoys that take
// their places, on formations built by the level controller.

#include <gtest/gtest.h>

#include "combat/army.h"
#include "combat/bar.h"
#include "combat/effect.h"
#include "combat/fake_shepre.h"
#include "combat/hit_point_bar.h"
#include "combat/shake_transform_s.h"
#include "combat/vines.h"
#include "engine/log/log_capture.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/rope_renderer.h"
#include "engine/render/text_label.h"
#include "engine/rope/rope.h"
#include "engine/rope/rope_attachment.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/scene_object.h"
#include "support/formation_scene.h"

namespace {

using namespace TestSupport;
using Engine::SceneObject;

TEST(HitPointBar, PercentIsDividedThenMultipliedAndTruncatedTowardZero) {
    struct Case {
        std::int32_t hp, full;
        const char* text;
        float scale;
        bool shown;
    };
    const Case cases[] = {{7, 10, "70%", 0.7f, true},          {2, 3, "66%", 2.0f / 3.0f, true},
                          {20, 30, "66%", 2.0f / 3.0f, true},  {0, 10, "0%", 0.0f, false},
                          {-5, 10, "-50%", -0.5f, false},      {1, 3, "33%", 1.0f / 3.0f, true},
                          {-1, 3, "-33%", -1.0f / 3.0f, false}};
    Engine::Application app;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        SceneObject& bar = SceneObject::Create("hpBar");
        SceneObject& fill = bar.CreateChild("fill");
        auto& text = bar.AddComponent<Engine::TextLabel>();
        HitPointBar::Refresh(c.hp, c.full, &text, &fill, &bar);
        EXPECT_EQ(text.text, c.text);
        EXPECT_FLOAT_EQ(fill.transform.LocalScale().x, c.scale);
        EXPECT_EQ(bar.ActiveSelf(), c.shown);
    }
    // Full hit points of 0 (refused by the data check) give no undefined conversion.
    EXPECT_EQ(HitPointBar::Text(HitPointBar::Percent(0, 0)), "0%");
    EXPECT_EQ(HitPointBar::Text(HitPointBar::Percent(5, 0)), "2147483647%");
    EXPECT_EQ(HitPointBar::Text(HitPointBar::Percent(-5, 0)), "-2147483648%");
}

class Supports : public FormationScene {
protected:
    // Player side: [plank: [unit A (Kong, 2 kg), plank: [unit B (Chicken, 1 kg), unit C
    // (Wolf, 1.5 kg)]]]; enemy side: [plank: [plank: [unit D, unit E], unit F]].
    Supports() {
        LoadScene();
        level = MakeLevel({PlankSlot({UnitSlot(1), PlankSlot({UnitSlot(2), UnitSlot(3)})})},
                          {Record(1, ArmyType::Kong, 2.0f), Record(2, ArmyType::Chicken, 1.0f),
                           Record(3, ArmyType::Wolf, 1.5f)},
                          {PlankSlot({PlankSlot({UnitSlot(1), UnitSlot(2)}), UnitSlot(3)})},
                          {Record(1, ArmyType::Kong, 2.5f), Record(2, ArmyType::Godzila, 1.0f),
                           Record(3, ArmyType::Wolf, 1.75f)});
        Controller().GenerateLevelData(*level);
        app.RunFrames(2);
    }
    template <class T>
    std::vector<T*> Under(SceneObject* side) {
        std::vector<T*> out;
        for (const auto& c : side->Children())
            if (T* t = c->GetComponent<T>()) out.push_back(t);
        return out;
    }
    static FakeShepre* DecoyOn(Engine::RopeAttachment& a) {
        return a.Target() ? a.Target()->GetComponent<FakeShepre>() : nullptr;
    }
    std::shared_ptr<LevelData> level;
};

TEST_F(Supports, ASurvivedHitShowsTheBarAndShakesUnitsAndPlanksButNotRopes) {
    Army& unit = *Controller().players[0];
    Bar& plank = *Under<Bar>(scene.parentPlayer.Get())[0];
    Vines& rope = *Under<Vines>(scene.parentPlayer.Get())[0];
    const glm::vec3 meshBefore = unit.mesh->transform.Position();
    unit.TakeDamage(unit.armyInfo->Hp / 2);
    plank.TakeDamage(1);
    rope.TakeDamage(1);
    EXPECT_TRUE(unit.hpBar->ActiveSelf());
    EXPECT_TRUE(plank.hpBar->ActiveSelf());
    EXPECT_TRUE(rope.hpBar->ActiveSelf());
    EXPECT_EQ(unit.hpTxt->text, "50%");
    EXPECT_NE(unit.mesh->transform.Position(), meshBefore);
    EXPECT_EQ(unit.mesh->transform.Position().z, 0.0f);
    EXPECT_EQ(unit.obiParent->Target(), &unit.GetSceneObject());  // still held
    // A rope has no shaker at all; the bar stays shown after its 2 s wait.
    EXPECT_EQ(rope.GetSceneObject().GetComponentInChildren<ShakeTransformS>(), nullptr);
    RunSeconds(2.5);
    EXPECT_TRUE(rope.hpBar->ActiveSelf());
    EXPECT_EQ(rope.Hp, rope.ropeData->Hp - 1);
}

// The shaken models sit on their bodies: a plank's board between its rope ends, a unit's
// model on its collider. Hits that come while a shake runs, and hits on a swinging formation,
// must not leave them off by the shakes' offsets.
TEST_F(Supports, AHitPlankShakesItsBoardAndEveryShakenModelSettlesBackOnItsBody) {
    Bar& plank = *Under<Bar>(scene.parentPlayer.Get())[0];
    Army& unit = *Controller().players[0];
    SceneObject& board = plank.shakeTrans->GetSceneObject();
    SceneObject& model = *unit.mesh;
    ASSERT_EQ(board.Parent(), &plank.GetSceneObject());
    const glm::vec3 boardRest = board.transform.LocalPosition();
    const glm::vec3 modelRest = model.transform.LocalPosition();

    plank.TakeDamage(1);
    EXPECT_TRUE(plank.shakeTrans->IsShaking()) << "a plank hit for less than its points shakes";
    app.RunFrames(2);
    EXPECT_NE(board.transform.LocalPosition(), boardRest);
    for (int hit = 0; hit < 10; ++hit) {
        SCOPED_TRACE(hit);
        plank.TakeDamage(1);
        unit.TakeDamage(0);  // a glancing hit: no points lost, a shake all the same
        app.RunFrames(hit % 3 == 0 ? 20 : 4);  // some shakes end, some are cut short
    }
    RunSeconds(0.5);
    EXPECT_GT(plank.Hp, 0);
    EXPECT_EQ(board.transform.LocalPosition(), boardRest);
    EXPECT_EQ(model.transform.LocalPosition(), modelRest);
}

TEST_F(Supports, AUnitHitToZeroOrBelowDropsWithoutShakingAndAgainWhileFalling) {
    struct Case {
        int overshoot;
        const char* text;
    };
    for (const Case c : {Case{0, "0%"}, Case{5, "-"}}) {
        SCOPED_TRACE(c.overshoot);
        Army& unit = *Controller().players[c.overshoot == 0 ? 1 : 2];
        Engine::RopeAttachment& holder = *unit.obiParent;
        const float mass = unit.rigid->mass;
        const glm::vec3 meshBefore = unit.mesh->transform.LocalPosition();
        unit.TakeDamage(unit.Hp + c.overshoot);
        EXPECT_FALSE(unit.hpBar->ActiveSelf());
        EXPECT_EQ(unit.hpTxt->text.rfind(c.text, 0), 0u) << unit.hpTxt->text;
        EXPECT_EQ(unit.mesh->transform.LocalPosition(), meshBefore);  // no shake
        FakeShepre* first = DecoyOn(holder);
        ASSERT_NE(first, nullptr);
        EXPECT_FLOAT_EQ(first->rigid->mass, mass * 0.7f);
        EXPECT_FALSE(first->mesh->enabled);
        EXPECT_EQ(first->GetSceneObject().Parent(), nullptr);
        EXPECT_TRUE(holder.Enabled());
        EXPECT_EQ(unit.GetSceneObject().tag, "Player");  // still a living, tagged unit

        // Hit again while it falls: the current holder (the decoy) is replaced in turn.
        const glm::vec3 decoyAt = first->GetTransform().Position();
        unit.TakeDamage(1);
        FakeShepre* second = DecoyOn(holder);
        ASSERT_NE(second, nullptr);
        EXPECT_NE(second, first);
        EXPECT_FLOAT_EQ(second->rigid->mass, mass * 0.7f * 0.7f);
        EXPECT_EQ(second->GetTransform().Position(), decoyAt);
    }
}

TEST_F(Supports, ABrokenRopeHangsADecoyForItsPlankLogsWhatIsAboveAndBreaksAgain) {
    Vines& rope = *Under<Vines>(scene.parentPlayer.Get())[1];  // from the root plank's right end
    Bar& carried = *Under<Bar>(scene.parentPlayer.Get())[1];
    Engine::LogCapture log;
    rope.TakeDamage(rope.Hp);
    // Above the rope's top (the root plank's right end point) is the root plank itself.
    EXPECT_EQ(log.Count(Engine::LogLevel::Debug, "<color=cyan>Bar</color>"), 1u);
    FakeShepre* first = DecoyOn(*rope.obis[1]);
    ASSERT_NE(first, nullptr);
    EXPECT_FLOAT_EQ(first->rigid->mass, carried.Rigid()->mass * 0.7f);
    EXPECT_EQ(first->GetTransform().Position(), carried.GetTransform().Position());
    EXPECT_FALSE(rope.hpBar->ActiveSelf());

    app.RunFrames(5);
    const glm::vec3 decoyAt = first->GetTransform().Position();
    rope.TakeDamage(3);
    EXPECT_EQ(rope.Hp, -3);
    FakeShepre* second = DecoyOn(*rope.obis[1]);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_FLOAT_EQ(second->rigid->mass, first->rigid->mass * 0.7f);
    EXPECT_EQ(second->GetTransform().Position(), decoyAt);
    EXPECT_EQ(log.Count(Engine::LogLevel::Debug, "<color=cyan>Bar</color>"), 2u);
}

TEST_F(Supports, APlankBreakWeighsItsDecoyByWhereItsRopeHangsFrom) {
    const auto players = Under<Bar>(scene.parentPlayer.Get());
    const auto enemies = Under<Bar>(scene.parentEnemy.Get());
    Army& kongA = *Controller().players[0];  // left end of the player's root plank
    Army& wolfF = *Controller().enemys[2];   // right end of the enemy's root plank
    struct Case {
        const char* name;
        Bar* plank;
        std::optional<float> mass;  // nothing: the template's
    };
    const float templateMass =
        Engine::Templates::Find("FakeShepre")->GetComponent<Engine::RigidBody>()->mass;
    const Case cases[] = {
        // Its rope hangs from the root plank's right end: 70 % of what hangs on the left.
        {"from posRight", players[1], kongA.rigid->mass * 0.7f},
        // Hangs from the enemy root plank's left end: 70 % of what hangs on the right.
        {"from posLeft", enemies[1], wolfF.rigid->mass * 0.7f},
        // A root plank, its rope held by the side container "Position".
        {"root", players[0], std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::RopeAttachment& holder = *c.plank->obiParent[1];
        ASSERT_NE(c.plank->obiParent[0]->Target(), nullptr);
        const Engine::Rope& rope = *holder.GetSceneObject().GetComponentInParent<Engine::Rope>();
        const glm::vec3 ropeEnd = rope.Points().back();
        const glm::vec3 held = c.plank->GetTransform().Position();
        c.plank->TakeDamage(c.plank->Hp);
        FakeShepre* decoy = DecoyOn(holder);
        ASSERT_NE(decoy, nullptr);
        EXPECT_FLOAT_EQ(decoy->rigid->mass, c.mass.value_or(templateMass));
        // In the plank's place on the rope end, not at the rope's top: the end does not flick.
        EXPECT_EQ(decoy->GetTransform().Position(), held);
        app.Frame();
        EXPECT_LT(glm::distance(rope.Points().back(), ropeEnd), 0.1f);
        EXPECT_FALSE(decoy->mesh->enabled);
        EXPECT_FALSE(c.plank->hpBar->ActiveSelf());
        EXPECT_FALSE(c.plank->IsDestroyScheduled());  // the kill plane removes it
    }
    // One plank-break effect each, at the plank; gone 2 s later.
    const auto effects = Engine::FindActive<Effect>();
    EXPECT_EQ(effects.size(), 3u);
    RunSeconds(2.1);
    EXPECT_TRUE(Engine::FindActive<Effect>().empty());
}

// The short rope of an end point is a unit's to hang from; where a further rope hangs instead,
// there is none to see or to swing.
TEST_F(Supports, AnEndPointThatCarriesARopeHasNoShortRopeOfItsOwn) {
    Bar& root = *Under<Bar>(scene.parentPlayer.Get())[0];
    const struct {
        const char* name;
        SceneObject* end;
        bool carriesUnit;
    } ends[] = {{"left: unit A", root.posLeft.Get(), true},
                {"right: a rope and plank", root.posRight.Get(), false}};
    for (const auto& e : ends) {
        SCOPED_TRACE(e.name);
        ASSERT_NE(e.end, nullptr);
        EXPECT_EQ(e.end->GetComponent<Engine::RopeRenderer>()->IsVisible(), e.carriesUnit);
        EXPECT_EQ(e.end->GetComponent<Engine::Rope>()->IsBuilt(), e.carriesUnit);
    }
}

TEST_F(Supports, AHitOnAPieceWhoseAnchorIsGoneChangesOnlyWhatStillExists) {
    Bar& lower = *Under<Bar>(scene.parentPlayer.Get())[1];
    Bar& root = *Under<Bar>(scene.parentPlayer.Get())[0];
    Engine::DestroyNow(root.GetSceneObject());  // what the lower plank's rope hung from
    app.Frame();
    const int hp = lower.Hp;
    lower.TakeDamage(hp + 1);
    EXPECT_EQ(lower.Hp, -1);
    EXPECT_EQ(lower.hpTxt->text, HitPointBar::Text(HitPointBar::Percent(-1, hp)));
    EXPECT_TRUE(Engine::FindActive<FakeShepre>().empty());
}

}  // namespace

namespace {

class BothEndsCarryPlanks : public TestSupport::FormationScene {};

TEST_F(BothEndsCarryPlanks, AnEndBreakWithNothingHeldOppositeWeighsThePlankItself) {
    using namespace TestSupport;
    LoadScene();
    auto level = MakeLevel({PlankSlot({PlankSlot({UnitSlot(1)}), PlankSlot({UnitSlot(2)})})},
                           {Record(1, ArmyType::Chicken), Record(2, ArmyType::Wolf)});
    Controller().GenerateLevelData(*level);
    app.Frame();
    Bar* left = nullptr;
    for (const auto& c : scene.parentPlayer->Children())
        if (Bar* b = c->GetComponent<Bar>();
            b && b->obiParent[0]->Target() && b->obiParent[0]->Target()->name == "posLeft")
            left = b;
    ASSERT_NE(left, nullptr);
    Engine::RopeAttachment& holder = *left->obiParent[1];
    left->TakeDamage(left->Hp);
    FakeShepre* decoy = holder.Target() ? holder.Target()->GetComponent<FakeShepre>() : nullptr;
    ASSERT_NE(decoy, nullptr);
    EXPECT_FLOAT_EQ(decoy->rigid->mass, left->Rigid()->mass * 0.7f);
}

}  // namespace
