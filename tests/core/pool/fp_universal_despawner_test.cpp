// FPUniversalDespawner: back to its pool after its delay, after its particles die or its sound
// stops, again after every take-out, and exactly once per trip.

#include "core/pool/fp_universal_despawner.h"

#include <gtest/gtest.h>

#include "engine/effects/particle_system.h"
#include "engine/effects/sound_source.h"
#include "engine/time/time.h"
#include "pool_fixture.h"

using namespace Corvane::Core::Runtime::Pool;
using Engine::LogLevel;
using PoolTest::Item;
using PoolTest::Journal;
using PoolTest::PoolFixture;

namespace {

constexpr int kPoolId = 5;

class DespawnerTest : public PoolFixture {
protected:
    // The effect template: a despawner on the root, an effect on a child.
    FPUniversalDespawner& MakeTemplate() {
        fx = &Engine::Templates::Create("Fx");
        auto& d = fx->AddComponent<FPUniversalDespawner>();
        d.targetPoolID = kPoolId;
        fx->AddComponent<Item>(&journal, "fx");
        return d;
    }
    std::shared_ptr<FastPool> MakePool(
        PoolItemNotificationType type = PoolItemNotificationType::Interface) {
        auto pool = FastPoolManager::CreatePool(kPoolId, fx, true, 0, 0);
        pool->NotificationType = type;
        return pool;
    }
    // Runs frames until the frame counter reads `frame` (the frame just run).
    void RunToFrame(std::uint64_t frame) {
        while (Engine::Time::FrameCount() < frame) app.Frame();
    }
    int Returns() const {
        int n = 0;
        for (auto& e : journal) n += e == "fx.OnFastDestroy" ? 1 : 0;
        return n;
    }

    Journal journal;
    Engine::SceneObject* fx = nullptr;
};

}  // namespace

TEST_F(DespawnerTest, ReturnsAfterItsDelayOnEveryTripOut) {
    for (auto type : {PoolItemNotificationType::Interface, PoolItemNotificationType::SendMessage}) {
        SCOPED_TRACE(static_cast<int>(type));
        journal.clear();
        auto& d = MakeTemplate();
        d.despawnDelayed = true;
        d.delay = 0.5f;
        auto pool = MakePool(type);
        const std::uint64_t start = Engine::Time::FrameCount();

        Engine::SceneObject* o = pool->FastInstantiate();
        ASSERT_NE(o, nullptr);
        RunToFrame(start + 29);
        EXPECT_TRUE(o->ActiveSelf());
        RunToFrame(start + 30);  // 0.5 s of game time after the take-out
        EXPECT_FALSE(o->ActiveSelf());
        EXPECT_EQ(pool->CachedCount(), 1u);

        // Out again: the take-out notification restarts the delay.
        EXPECT_EQ(pool->FastInstantiate(), o);
        RunToFrame(start + 59);
        EXPECT_TRUE(o->ActiveSelf());
        RunToFrame(start + 60);
        EXPECT_FALSE(o->ActiveSelf());
        RunToFrame(start + 200);
        EXPECT_EQ(pool->CachedCount(), 1u);
        if (type == PoolItemNotificationType::Interface) {
            EXPECT_EQ(Returns(), 2);
        }
        FastPoolManager::DestroyPool(pool);
    }
}

TEST_F(DespawnerTest, ReturnsOnceItsParticlesHaveDiedCheckedEverySecond) {
    auto& d = MakeTemplate();
    d.despawnOnParticlesDead = true;
    auto& ps = fx->CreateChild("Sparks").AddComponent<Engine::ParticleSystem>();
    ps.duration = 0.5f;
    ps.startLifetime = 1.0f;  // alive for 1.5 s after it plays
    auto pool = MakePool();
    const std::uint64_t start = Engine::Time::FrameCount();

    Engine::SceneObject* o = pool->FastInstantiate();  // plays on coming to life
    auto* sparks = o->FindChild("Sparks")->GetComponent<Engine::ParticleSystem>();
    // First frame: the watch starts; checks come at +1 s (still alive) and +2 s (dead), and
    // the return one frame after that.
    RunToFrame(start + 80);
    EXPECT_TRUE(sparks->IsAlive());
    RunToFrame(start + 121);
    EXPECT_FALSE(sparks->IsAlive());
    EXPECT_TRUE(o->ActiveSelf());
    RunToFrame(start + 122);
    EXPECT_FALSE(o->ActiveSelf());
    EXPECT_EQ(Returns(), 1);
    RunToFrame(start + 400);
    EXPECT_EQ(Returns(), 1);
}

TEST_F(DespawnerTest, ResetParticleSystemReplaysOnTakeOutAndClearsOnReturn) {
    auto& d = MakeTemplate();
    d.despawnOnParticlesDead = true;
    d.resetParticleSystem = true;
    auto& ps = fx->AddComponent<Engine::ParticleSystem>();
    ps.playOnAwake = false;
    ps.duration = 0.5f;
    ps.startLifetime = 1.0f;
    auto pool = MakePool();
    const std::uint64_t start = Engine::Time::FrameCount();

    // First trip: the effect never plays, so the first check returns it.
    Engine::SceneObject* o = pool->FastInstantiate();
    auto* effect = o->GetComponent<Engine::ParticleSystem>();
    RunToFrame(start + 62);
    EXPECT_FALSE(o->ActiveSelf());

    // Second trip: taken out, the effect is replayed and watched from then on.
    EXPECT_EQ(pool->FastInstantiate(), o);
    EXPECT_TRUE(effect->IsPlaying());
    const std::uint64_t out = Engine::Time::FrameCount();
    RunToFrame(out + 60);  // first check: alive
    EXPECT_TRUE(o->ActiveSelf());
    RunToFrame(out + 121);  // second check at +2 s found it dead, the return follows
    EXPECT_FALSE(o->ActiveSelf());
    EXPECT_FALSE(effect->IsAlive());
}

TEST_F(DespawnerTest, ReturnsWhenItsSoundStops) {
    auto& d = MakeTemplate();
    d.despawnOnAudioSourceStop = true;
    auto& sound = fx->CreateChild("Voice").AddComponent<Engine::SoundSource>();
    sound.clipLength = 1.5f;
    auto pool = MakePool();
    const std::uint64_t start = Engine::Time::FrameCount();

    Engine::SceneObject* o = pool->FastInstantiate();
    RunToFrame(start + 121);
    EXPECT_TRUE(o->ActiveSelf());
    RunToFrame(start + 122);
    EXPECT_FALSE(o->ActiveSelf());
    EXPECT_EQ(Returns(), 1);
}

TEST_F(DespawnerTest, PlacedObjectGoesIntoAPoolOfItsOwnUnderItsTargetId) {
    auto& placed = Spawn("Placed");
    placed.SetActive(false);
    auto& d = placed.AddComponent<FPUniversalDespawner>();
    d.targetPoolID = 77;
    d.despawnDelayed = true;
    d.delay = 0.1f;
    placed.SetActive(true);
    app.RunSeconds(0.2);
    EXPECT_FALSE(placed.ActiveSelf());
    auto pool = FastPoolManager::GetPool(77, nullptr, false);
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->CachedCount(), 1u);
}

TEST_F(DespawnerTest, WithoutAManagerItSaysSoAndStaysOut) {
    Engine::DestroyNow(*managerObject);
    auto& placed = Spawn("Lonely");
    placed.SetActive(false);
    auto& d = placed.AddComponent<FPUniversalDespawner>();
    d.despawnDelayed = true;
    d.delay = 0.1f;
    placed.SetActive(true);
    app.RunSeconds(0.5);
    EXPECT_TRUE(placed.ActiveSelf());
    EXPECT_EQ(
        log.Count(LogLevel::Error,
                  "FastPoolManager is not present in the scene or being disabled! AutoDespawn will "
                  "not working on GameObject Lonely"),
        1u);
}
