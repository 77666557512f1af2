// The kill plane, the units' reactions to misses and to the end of a match, shakes and effects.

#include <gtest/gtest.h>

#include "battle/game_events.h"
#include "combat/animator_paramater.h"
#include "combat/army.h"
#include "combat/effect.h"
#include "combat/plane_check.h"
#include "combat/shake_transform_s.h"
#include "core/events/event_manager.h"
#include "engine/anim/animator.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_collider.h"
#include "engine/random/random.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/scene_object.h"
#include "engine/time/time.h"
#include "support/formation_scene.h"

namespace {

using namespace TestSupport;
using Corvane::Core::Runtime::EventManager::EventManager;
using Engine::SceneObject;

// Checks what the kill plane does with each kind of object that reaches it, then how units answer
// miss and end events, how a shake runs and returns, and when an effect removes itself. Some
// bodies really fall onto the plane; other tests call its contact handler directly, to repeat a
// contact within one frame. Removal takes effect at the end of a frame, so the tests run a frame
// before they expect a reference to be empty.
class KillPlane : public FormationScene {
protected:
    KillPlane() {
        LoadScene();
        app.Frame();
    }
    // A falling body with a collider, tagged, dropped just above the plane.
    SceneObject& Faller(const std::string& tag, float x) {
        // The centre starts 0.5 above the plane's top and the radius is 0.2, so 0.3 of clear space
        // remains and the contact comes from the fall, not from the spawn.
        SceneObject& o = SceneObject::Create("faller " + tag);
        o.transform.SetPosition({x, Scenes::kKillPlaneTop + 0.5f, 0});
        o.tag = tag;
        o.AddComponent<Engine::RigidBody>();
        o.AddComponent<Engine::SphereCollider>().radius = 0.2f;
        return o;
    }
};

TEST_F(KillPlane, RopesAndPlanksAreRemovedSilentlyAndOtherObjectsLeftAlone) {
    EventCounter<ArmyDieEvent> deaths;
    EventCounter<MissedShotEvent> misses;
    struct Case {
        const char* tag;
        bool removed;
    };
    const Case cases[] = {{"VinePlayer", true}, {"VineEnemy", true}, {"BarPlayer", true},
                          {"BarEnemy", true},   {"Untagged", false}, {"Finish", false}};
    // References rather than pointers: a removed object leaves its entry empty, which is what the
    // loop below tests.
    std::vector<Engine::Ref<SceneObject>> objects;
    float x = -10;
    // Steps x before use, from -8 to 2, so bodies 0.4 wide fall 2 apart and do not touch each
    // other.
    for (const Case& c : cases) objects.emplace_back(&Faller(c.tag, x += 2));
    RunSeconds(1.0);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].tag);
        EXPECT_EQ(!objects[i], cases[i].removed);
    }
    EXPECT_TRUE(deaths.seen.empty());
    EXPECT_TRUE(misses.seen.empty());
}

TEST_F(KillPlane, AUnitDiesOnceWithItsEventEvenWhenItTouchesThePlaneAgainBeforeRemoval) {
    auto level = MakeLevel({PlankSlot({UnitSlot(1)})}, {Record(1, ArmyType::Chicken)},
                           {PlankSlot({UnitSlot(1)})}, {Record(1, ArmyType::Kong)});
    Controller().GenerateLevelData(*level);
    app.Frame();
    EventCounter<ArmyDieEvent> deaths;
    Army& player = *Controller().players[0];
    Army& enemy = *Controller().enemys[0];
    Engine::Collider& probe = *player.collider;
    scene.killPlane->OnTriggerContact(probe);
    // The unit still exists here, since removal waits for the frame's end. Three contacts must
    // therefore give two deaths, one for each unit.
    scene.killPlane->OnTriggerContact(probe);  // a second entry in the same frame
    scene.killPlane->OnTriggerContact(*enemy.collider);
    ASSERT_EQ(deaths.seen.size(), 2u);
    EXPECT_EQ(deaths.seen[0].Id, player.Id);
    EXPECT_EQ(deaths.seen[0].teamType, TeamType::Player);
    EXPECT_EQ(deaths.seen[1].teamType, TeamType::Enemy);
    app.Frame();
    // The lists keep their entries after the units are gone; only the references in them turn
    // empty.
    EXPECT_FALSE(Controller().players[0]);
    EXPECT_FALSE(Controller().enemys[0]);
}

TEST_F(KillPlane, AProjectileIsRemovedAndAnnouncedAsAMissOnce) {
    EventCounter<MissedShotEvent> misses;
    // Carries the tag but no projectile component, so the plane has to recognise it by its tag.
    SceneObject& bullet = Faller("Bullet", 0);
    Engine::Ref<SceneObject> ref(&bullet);
    Engine::Collider& c = *bullet.GetComponent<Engine::Collider>();
    scene.killPlane->OnTriggerContact(c);
    scene.killPlane->OnTriggerContact(c);
    EXPECT_EQ(misses.seen.size(), 1u);
    app.Frame();
    EXPECT_FALSE(ref);
}

TEST_F(KillPlane, OnlyTheSideThatWasMissedLaughsButEveryUnitDrawsAndAllCheerAtTheEnd) {
    auto level = MakeLevel({PlankSlot({UnitSlot(1), UnitSlot(2)})},
                           {Record(1, ArmyType::Chicken), Record(2, ArmyType::Wolf)},
                           {PlankSlot({UnitSlot(1)})}, {Record(1, ArmyType::Kong)});
    Controller().GenerateLevelData(*level);
    app.Frame();  // units subscribe on their first frame
    // Players come first, so indices 0 and 1 are the player's units and 2 is the enemy's; the
    // checks below rely on that order.
    std::vector<Army*> all;
    for (auto* list : {&Controller().players, &Controller().enemys})
        for (auto& u : *list) all.push_back(u.Get());

    // Every unit draws one laugh value, reacting or not: three draws in all.
    Engine::RandomGenerator copy = Engine::Random::Shared();
    MissedShotEvent miss;
    // The turn names the side that threw. An enemy miss makes the player's units laugh, and a
    // player miss the enemy's.
    miss.turn = Turn::Enemy;
    EventManager::Instance().Raise(miss);
    for (int i = 0; i < 3; ++i) copy.NextU64();
    // The copy was taken before the event, so after skipping three values its fourth must equal
    // the shared generator's next. Two draws or four would leave them out of step.
    EXPECT_EQ(copy.NextU64(), Engine::Random::Shared().NextU64());
    for (Army* u : all) {
        SCOPED_TRACE(ToString(u->team));
        EXPECT_EQ(u->anim->TriggerCount(AnimatorParamater::Laugh),
                  u->team == TeamType::Player ? 1u : 0u);
    }
    miss.turn = Turn::Player;
    EventManager::Instance().Raise(miss);
    EXPECT_EQ(all[2]->anim->TriggerCount(AnimatorParamater::Laugh), 1u);
    // Still 1 from the first miss: the player's own miss adds no laugh on the player's side.
    EXPECT_EQ(all[0]->anim->TriggerCount(AnimatorParamater::Laugh), 1u);

    EndGameEvent end;
    // A lost match, and yet both sides must cheer.
    end.IsWin = false;
    EventManager::Instance().Raise(end);
    for (Army* u : all) {
        EXPECT_EQ(u->anim->TriggerCount(AnimatorParamater::Win), 1u);
        const float blend = u->anim->GetFloat(Engine::Animator::ParameterId("Blend"));
        const auto& wins = TestSupport::ShippedGameData()->gameConfig->listWinBlend;
        // The search compares floats exactly, so the blend has to be one of the configured values
        // unchanged.
        EXPECT_NE(std::find(wins.begin(), wins.end(), blend), wins.end());
    }
    // A unit gone no longer reacts.
    Engine::DestroyNow(all[0]->GetSceneObject());
    EventManager::Instance().Raise(end);
    // The second count shows that the event did go out again. The first unit's pointer now dangles
    // and must not be read.
    EXPECT_EQ(all[1]->anim->TriggerCount(AnimatorParamater::Win), 2u);
}

class Shake : public FormationScene {
protected:
    Shake() {
        LoadScene();
        object = &SceneObject::Create("shaken");
        // A depth other than zero, so that a shake which changes depth, or fails to restore it,
        // shows up.
        object->transform.SetPosition({1, 2, 3});
        shaker = &object->AddComponent<ShakeTransformS>();
    }
    SceneObject* object = nullptr;
    ShakeTransformS* shaker = nullptr;
};

TEST_F(Shake, MovesEveryFrameWithinTheDistanceForItsTimeThenGoesBackToRest) {
    shaker->Begin();
    // Begin displaces the object at once, so the first sample is already off its rest position.
    std::vector<glm::vec3> seen{object->transform.Position()};
    for (int i = 0; i < 20; ++i) {
        app.Frame();
        seen.push_back(object->transform.Position());
    }
    // 0.2 s at 60 frames a second: a displacement at Begin and one each frame while the
    // timer is short of 0.2 (12 in all), then back where it rested, depth included.
    const glm::vec3 rest{1, 2, 3};
    int moves = 0;
    // Counts changes between neighbouring samples: 11 further displacements and the return to rest
    // make 12. The bounds allow one frame either way for the rounding of the timer.
    for (std::size_t i = 1; i < seen.size(); ++i) moves += seen[i] != seen[i - 1];
    EXPECT_GE(moves, 11);
    EXPECT_LE(moves, 13);
    EXPECT_EQ(seen.back(), rest);
    // The last two samples are both at rest, so the shake has stopped and is not just passing
    // through.
    EXPECT_EQ(seen[seen.size() - 2], rest);
    for (const glm::vec3& p : seen) {
        if (p == rest) continue;
        EXPECT_LE(glm::length(glm::vec2(p.x - 1, p.y - 2)), 0.1f + 1e-6f);
        // Displaced positions lie at depth 0, not at the resting depth of 3; only the return
        // brings the depth back.
        EXPECT_EQ(p.z, 0.0f);
    }
}

TEST_F(Shake, NoTimeMeansNoMoveAndBeginRestartsFromTheDisplacedPosition) {
    shaker->_time = 0.0f;
    shaker->Begin();
    app.RunFrames(3);
    EXPECT_EQ(object->transform.Position(), glm::vec3(1, 2, 3));
    // Begin records the start position even when the shake has no length.
    EXPECT_EQ(shaker->StartPos(), glm::vec3(1, 2, 3));

    shaker->_time = 0.2f;
    shaker->Begin();
    app.RunFrames(2);
    // Two frames are about 0.033 s of the 0.2 s, so the shake is still running when it is begun
    // again.
    const glm::vec3 displaced = object->transform.Position();
    shaker->Begin();
    // The start position is now a displaced one, so the place to return to cannot be taken from it
    // after an interruption.
    EXPECT_EQ(shaker->StartPos(), displaced);
    // However often it was interrupted, it ends where it rested before the first shake.
    app.RunFrames(20);
    EXPECT_EQ(object->transform.Position(), glm::vec3(1, 2, 3));
    EXPECT_FALSE(shaker->IsShaking());
    // Designers' limit: the pause between displacements never exceeds the shake's length.
    shaker->_delayBetweenShakes = 0.5f;
    // The limit is applied here: the pause of 0.5 is cut to the shake's length of 0.2.
    shaker->OnEdited();
    EXPECT_FLOAT_EQ(shaker->_delayBetweenShakes, 0.2f);
}

TEST_F(Shake, EffectsRemoveThemselvesTwoSecondsAfterTheirFirstFrame) {
    Engine::SceneObject* tpl = Engine::Templates::Find("HitEffect");
    ASSERT_NE(tpl, nullptr);
    // Held by reference, because the effect destroys itself and a pointer would dangle.
    Engine::Ref<SceneObject> effect(&Engine::Instantiate(*tpl));
    RunSeconds(1.9);
    EXPECT_TRUE(effect);
    // Brings the total to 2.1 s. The 0.1 s on either side of the two seconds leaves room for the
    // lifetime counting from the first frame.
    RunSeconds(0.2);
    EXPECT_FALSE(effect);
}

}  // namespace
