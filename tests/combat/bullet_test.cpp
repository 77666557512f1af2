// A projectile's contacts, tag by tag and side by side: what passes through and what is a hit,
// with the damage each kind of target takes, the hit's one event, one effect and one turn
// change.

#include "combat/bullet.h"

#include <gtest/gtest.h>

#include <functional>
#include <glm/geometric.hpp>
#include <string>

#include "combat/bar.h"
#include "combat/effect.h"
#include "combat/object_pooler.h"
#include "combat/vines.h"
#include "engine/physics/collider.h"
#include "engine/physics/sphere_collider.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/scene_object.h"
#include "support/match_fixture.h"

namespace {

using TestSupport::MatchFixture;

// Calls a projectile's contact handler directly, for each side against eight kinds of target, and
// compares what changed with a table of expected damage. The sixteen cases run in one match and
// share its targets, event counter and journal, so each case records the values before its contact
// and checks the differences. A case also waits until no turn change is pending, so that a late
// one cannot be counted in the next case.
class BulletContact : public MatchFixture {
protected:
    // Walks the active components of the type and returns the first whose object carries the tag,
    // or null when there is none; the test asserts on the result before using it.
    template <class T>
    T* Tagged(const std::string& tag) {
        for (T* t : Engine::FindActive<T>())
            if (t->GetSceneObject().CompareTag(tag)) return t;
        return nullptr;
    }
};

TEST_F(BulletContact, OwnSidePassesThroughAndEachOpposingTargetTakesItsOwnAttack) {
    LoadMatch();
    Army* playerUnit = Controller().players[0].Get();
    Army* enemyUnit = Controller().enemys[0].Get();
    Bar* playerBar = Tagged<Bar>("BarPlayer");
    Bar* enemyBar = Tagged<Bar>("BarEnemy");
    Vines* playerRope = Tagged<Vines>("VinePlayer");
    Vines* enemyRope = Tagged<Vines>("VineEnemy");
    ASSERT_TRUE(playerUnit && enemyUnit && playerBar && enemyBar && playerRope && enemyRope);
    Engine::SceneObject& stray = Engine::SceneObject::Create("stray");
    stray.transform.SetPosition({0, 30, 0});
    // The contact handler takes a collider, so even a target that should be ignored needs one.
    stray.AddComponent<Engine::SphereCollider>();
    Engine::SceneObject& otherShot = Engine::SceneObject::Create("other shot");
    otherShot.tag = "Bullet";
    otherShot.transform.SetPosition({2, 30, 0});
    otherShot.AddComponent<Engine::SphereCollider>();

    // Distinct attacks, small beside every target's hit points: nothing breaks or dies.
    auto stats = std::make_shared<ArmyInfo>();
    stats->UnitAttack = 3;
    stats->RopeAttack = 5;
    stats->BarAttack = 7;

    struct Target {
        const char* name;
        Engine::SceneObject* object;
        // A function, not a number, because the points are read before and after the contact. The
        // lambdas capture the test's locals by reference and must not outlive them.
        std::function<std::int32_t()> hp;
    };
    // The last two have no hit points and report 0 both times, so for them the damage check proves
    // nothing; the event, effect, removal and turn checks do.
    const Target targets[] = {
        {"Player unit", &playerUnit->GetSceneObject(), [&] { return playerUnit->Hp; }},
        {"Enemy unit", &enemyUnit->GetSceneObject(), [&] { return enemyUnit->Hp; }},
        {"BarPlayer", &playerBar->GetSceneObject(), [&] { return playerBar->Hp; }},
        {"VinePlayer", &playerRope->GetSceneObject(), [&] { return playerRope->Hp; }},
        {"BarEnemy", &enemyBar->GetSceneObject(), [&] { return enemyBar->Hp; }},
        {"VineEnemy", &enemyRope->GetSceneObject(), [&] { return enemyRope->Hp; }},
        {"untagged", &stray, [] { return 0; }},
        {"another projectile", &otherShot, [] { return 0; }},
    };
    struct Case {
        Turn side;
        const char* target;
        std::int32_t damage;  // 0: the projectile passes through
    };
    const Case cases[] = {
        {Turn::Player, "Player unit", 0}, {Turn::Player, "BarPlayer", 0},
        {Turn::Player, "VinePlayer", 0},  {Turn::Player, "Enemy unit", 3},
        {Turn::Player, "BarEnemy", 7},    {Turn::Player, "VineEnemy", 5},
        {Turn::Player, "untagged", 0},    {Turn::Player, "another projectile", 0},
        {Turn::Enemy, "Enemy unit", 0},   {Turn::Enemy, "BarEnemy", 0},
        {Turn::Enemy, "VineEnemy", 0},    {Turn::Enemy, "Player unit", 3},
        {Turn::Enemy, "BarPlayer", 7},    {Turn::Enemy, "VinePlayer", 5},
        {Turn::Enemy, "untagged", 0},     {Turn::Enemy, "another projectile", 0},
    };
    TestSupport::EventCounter<ShotHitEvent> hits;
    // Effects near a point: each case throws from a place of its own.
    const auto effectsAt = [](glm::vec3 p) {
        std::size_t n = 0;
        for (const Effect* e : Engine::FindActive<Effect>())
            n += glm::length(e->GetTransform().Position() - p) < 0.5f;
        return n;
    };
    // Lowered by 3 before each spawn: the first projectile is at -23 and the sixteenth at -68.
    float x = -20.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.side == Turn::Player ? "Egg on " : "Stone on ") + c.target);
        const Target* target = nullptr;
        // Compares the text, not the pointers. A name missing from the targets leaves null and
        // stops the test at the assertion below.
        for (const Target& t : targets)
            if (std::string(t.name) == c.target) target = &t;
        ASSERT_TRUE(target);
        // Out of battle, so a turn change starts no enemy attack; the shot's side holds the turn.
        Game().ChangeGameState(GameState::PreBattle);
        Game().WriteTurn(c.side);
        Engine::SceneObject* object = Controller().pooler->SpawnBullet(
            c.side == Turn::Player ? BulletType::Egg : BulletType::Stone, {x -= 3.0f, 30, 0},
            nullptr);
        ASSERT_TRUE(object);
        Bullet& bullet = *object->GetComponent<Bullet>();
        bullet.SetInfo(c.side, stats);
        bullet.match = Engine::Ref<IMatch>(Game());  // as the shooter hands it on
        // Turns false once the object is destroyed, which the raw pointer could not show.
        Engine::Ref<Engine::SceneObject> shot(object);

        const std::int32_t hpBefore = target->hp();
        const std::size_t hitsBefore = hits.seen.size();
        // Read before the contact, because after a hit the projectile is gone by the time effects
        // are counted.
        const glm::vec3 at = bullet.GetTransform().Position();
        const std::size_t turnsBefore = journal->Whats("turn").size();
        const double start = Engine::Time::GameTime();
        // The projectile is nowhere near the target; calling the handler by hand replaces the
        // physical overlap.
        bullet.OnTriggerContact(*target->object->GetComponent<Engine::Collider>());
        const bool hit = c.damage != 0;
        EXPECT_EQ(hpBefore - target->hp(), c.damage);
        EXPECT_EQ(hits.seen.size() - hitsBefore, hit ? 1u : 0u);
        app.RunFrames(1);  // the effect comes to life; the projectile goes at the frame's end
        EXPECT_EQ(effectsAt(at), hit ? 1u : 0u) << "one hit effect where the projectile was";
        EXPECT_EQ(static_cast<bool>(shot), !hit) << "a hit removes the projectile";
        EXPECT_EQ(Game().TurnChangePending(), hit);

        // After a pass-through nothing is pending and the condition holds at once; after a hit
        // this waits for the change, for which two frames of slack, about 0.033 s, are allowed.
        RunUntil([&] { return !Game().TurnChangePending(); }, 3.0);
        if (hit) {
            EXPECT_NEAR(Engine::Time::GameTime() - start, 1.0, 2.0 / 60.0) << "1 s after a hit";
        }
        EXPECT_EQ(journal->Whats("turn").size() - turnsBefore, hit ? 1u : 0u);
        // Only a projectile that passed through is still here; it is removed so that it does not
        // linger into later cases.
        if (shot) Engine::DestroyNow(*shot);
    }
}

}  // namespace
