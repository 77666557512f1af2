// FastPoolManager: registration at creation, the registry operations and their log lines.

#include "core/pool/fast_pool_manager.h"

#include <gtest/gtest.h>

#include "engine/routine/routine_scheduler.h"
#include "pool_fixture.h"

using namespace Corvane::Core::Runtime::Pool;
using Engine::LogLevel;
using PoolTest::Item;
using PoolTest::PoolFixture;

namespace {

// Drives the pool registry through its static calls and checks both the pools it hands back and
// the error lines it logs. Each test starts with the fixture's live manager and its template;
// tests of a manager's own start-up destroy that one first, because a manager that comes to life
// while another is registered is refused. Pools set up by a designer go into predefinedPools, and
// the manager registers them when it comes to life. The cached count often serves as a
// fingerprint, since it shows whose preload was applied.
class FastPoolManagerTest : public PoolFixture {};

// A negative id means no custom id: with -1, useCustomID is false and the pool is keyed by its
// template's instance id instead.
FastPool Described(const Engine::SceneObject* prefab, int id, int preload = 0) {
    FastPool p;
    p.sourcePrefab = prefab;
    p.useCustomID = id >= 0;
    p.customID = id;
    p.PreloadCount = preload;
    return p;
}

}  // namespace

TEST_F(FastPoolManagerTest, FirstManagerRegistersAndLaterOnesAreRefused) {
    EXPECT_EQ(FastPoolManager::Instance(), manager);
    // The component comes to life inside AddComponent, so the refusal is already logged when the
    // call returns.
    auto& second = Spawn("MorePools").AddComponent<FastPoolManager>();
    EXPECT_EQ(FastPoolManager::Instance(), manager);
    EXPECT_NE(&second, manager);
    EXPECT_EQ(log.Count(LogLevel::Error,
                        "You cannot have more than one instance of FastPoolManager in the scene!"),
              1u);
    // Once the registered one is gone, none is registered until another comes to life.
    Engine::DestroyNow(*managerObject);
    // DestroyNow acts at once, so the slot is empty without running a frame. The refused second
    // manager does not move into it.
    EXPECT_EQ(FastPoolManager::Instance(), nullptr);
    auto& third = Spawn("Pools2").AddComponent<FastPoolManager>();
    EXPECT_EQ(FastPoolManager::Instance(), &third);
}

TEST_F(FastPoolManagerTest, PredefinedPoolsRegisterInOrderSkippingFailuresAndTakenIds) {
    // With the fixture's manager still registered, the new one would be refused and its pools
    // would join the old one.
    Engine::DestroyNow(*managerObject);
    auto& other = Engine::Templates::Create("Spark");
    auto& holder = Spawn("Pools");
    holder.SetActive(false);  // the designer's values go in before it comes to life
    auto& m = holder.AddComponent<FastPoolManager>();
    // The first entry takes id 7, the second fails for its null prefab, the third is dropped
    // because 7 is taken even though its template differs, and the last is keyed by its template.
    // That leaves two pools and one error of each kind.
    m.predefinedPools = {Described(prefab, 7, 1), Described(nullptr, 8), Described(&other, 7, 2),
                         Described(&other, -1)};
    holder.SetActive(true);

    EXPECT_EQ(log.Count(LogLevel::Error, "Creating pool with null prefab!"), 1u);
    EXPECT_EQ(
        log.Count(LogLevel::Error,
                  "FastPoolManager has a several pools with the same ID. Please make sure that "
                  "all your pools have unique IDs"),
        1u);
    // Start-up empties the list completely, including the entries that failed.
    EXPECT_TRUE(m.predefinedPools.empty());
    auto pools = m.PoolsInOrder();
    ASSERT_EQ(pools.size(), 2u);
    EXPECT_EQ(pools[0]->ID(), 7);
    EXPECT_EQ(pools[0]->CachedCount(), 1u);  // the first with id 7, not the second
    EXPECT_EQ(pools[1]->ID(), other.InstanceId());
    // Working copies hang under the manager.
    EXPECT_EQ(pools[0]->sourcePrefab->Parent(), &holder);
}

TEST_F(FastPoolManagerTest, SecondManagersPoolsJoinTheRegisteredOne) {
    auto& holder = Spawn("LaterScenePools");
    holder.SetActive(false);
    holder.AddComponent<FastPoolManager>().predefinedPools = {Described(prefab, 3)};
    holder.SetActive(true);
    auto pool = FastPoolManager::GetPool(3, prefab, false);
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(manager->Pools().size(), 1u);
    // The joined pool's working copy hangs under the registered manager, not under the holder that
    // described it.
    EXPECT_EQ(pool->sourcePrefab->Parent(), managerObject);
}

TEST_F(FastPoolManagerTest, InstantiatedManagerTemplateBringsItsPoolsAlong) {
    Engine::DestroyNow(*managerObject);
    auto& tmpl = Engine::Templates::Create("PoolManager");
    // Components on a template do not come to life, so the list can be filled without deactivating
    // anything first.
    tmpl.AddComponent<FastPoolManager>().predefinedPools = {Described(prefab, 11, 2)};
    auto& live = Engine::Instantiate(tmpl);
    ASSERT_EQ(FastPoolManager::Instance(), live.GetComponent<FastPoolManager>());
    // With no template given, the pool can only be found by id, so it must have come from the list
    // copied along with the component.
    auto pool = FastPoolManager::GetPool(11, nullptr, false);
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->CachedCount(), 2u);
}

TEST_F(FastPoolManagerTest, GetPoolCreatesMissingPoolsWhateverCreateIfNotExistsSays) {
    struct Case {
        const char* name;
        bool createIfNotExists;
    };
    for (const Case c : {Case{"false", false}, Case{"true", true}}) {
        SCOPED_TRACE(c.name);
        // Each case needs a template of its own; a shared one would find the pool made by the case
        // before.
        auto& tmpl = Engine::Templates::Create(std::string("Shot_") + c.name);
        auto pool = FastPoolManager::GetPool(&tmpl, c.createIfNotExists);
        ASSERT_NE(pool, nullptr);
        // These are the defaults for a pool made on demand from a template: five copies, a working
        // copy, and capacity 0, which sets no limit.
        EXPECT_EQ(pool->CachedCount(), 5u);
        EXPECT_TRUE(pool->WarmOnLoad);
        EXPECT_EQ(pool->Capacity, 0);
        EXPECT_EQ(FastPoolManager::GetPool(&tmpl, false), pool);  // found, not made again
    }
    auto& counted = Engine::Templates::Create("Counted");
    EXPECT_EQ(FastPoolManager::GetPool(&counted, 3, false)->CachedCount(), 3u);

    auto byId = FastPoolManager::GetPool(21, prefab, false);
    ASSERT_NE(byId, nullptr);
    EXPECT_EQ(byId->ID(), 21);
    // A pool made on demand by id preloads nothing, unlike the five copies of the lookup by
    // template.
    EXPECT_EQ(byId->CachedCount(), 0u);
    EXPECT_EQ(FastPoolManager::GetPool(21, nullptr, false), byId);  // found by id alone

    auto& live = Spawn("LiveSource");
    auto& item = live.AddComponent<Item>();
    auto ofComponent = FastPoolManager::GetPool(&item, false);
    ASSERT_NE(ofComponent, nullptr);
    // A component stands for the object that carries it, so the key is that object's instance id.
    EXPECT_EQ(ofComponent->ID(), live.InstanceId());
    EXPECT_EQ(ofComponent->CachedCount(), 0u);
}

TEST_F(FastPoolManagerTest, MissingTemplatesAreReportedAndYieldNoPool) {
    // The pointers are typed so that each call picks its overload; a bare nullptr would not say
    // which is meant.
    const Engine::SceneObject* none = nullptr;
    const Engine::Component* noComponent = nullptr;
    EXPECT_EQ(FastPoolManager::CreatePool(none, true, 1, 0), nullptr);
    EXPECT_EQ(FastPoolManager::CreatePool(5, none, true, 1, 0), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error, "Creating pool with null object"), 2u);
    EXPECT_EQ(FastPoolManager::GetPool(none, true), nullptr);
    EXPECT_EQ(FastPoolManager::GetPool(none, 2, true), nullptr);
    EXPECT_EQ(FastPoolManager::GetPool(noComponent, true), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error, "Trying to get pool for null object"), 3u);
    // Comparing the total number of entries catches a message of any level or wording.
    const size_t logged = log.Entries().size();
    EXPECT_EQ(FastPoolManager::CreatePoolC<Item>(nullptr, true, 1, 0), nullptr);
    FastPoolManager::CreatPoolIfNotExisted(none, true, 1, 0);
    EXPECT_EQ(log.Entries().size(), logged);  // these two stay silent
    EXPECT_TRUE(manager->Pools().empty());
}

TEST_F(FastPoolManagerTest, CreatePoolReturnsTheExistingPoolAndCreatPoolIfNotExistedAlwaysWarms) {
    auto first = FastPoolManager::CreatePool(prefab, false, 1, 4);
    // The key is already taken, so these arguments are ignored: the pool keeps its one copy and
    // capacity 4 rather than getting 9 and 9.
    auto again = FastPoolManager::CreatePool(prefab, true, 9, 9);
    EXPECT_EQ(first, again);
    EXPECT_EQ(first->CachedCount(), 1u);
    EXPECT_EQ(first->Capacity, 4);

    auto& other = Engine::Templates::Create("Other");
    FastPoolManager::CreatPoolIfNotExisted(&other, false, 2, 3);
    auto made = FastPoolManager::GetPool(&other, false);
    EXPECT_TRUE(made->WarmOnLoad);
    // The flag passed was false, yet the source differs from the template, so a working copy
    // really was made.
    EXPECT_NE(made->sourcePrefab.Get(), &other);
    EXPECT_EQ(made->CachedCount(), 2u);
    EXPECT_EQ(made->Capacity, 3);
    FastPoolManager::CreatPoolIfNotExisted(&other, true, 7, 7);
    EXPECT_EQ(FastPoolManager::GetPool(&other, false), made);

    auto& live = Spawn("Live");
    auto& item = live.AddComponent<Item>();
    auto ofItem = FastPoolManager::CreatePoolC(&item, true, 1, 0);
    ASSERT_NE(ofItem, nullptr);
    EXPECT_EQ(ofItem->ID(), live.InstanceId());
}

TEST_F(FastPoolManagerTest, WarmPoolIsKeyedByTheTemplateNotItsWorkingCopy) {
    auto pool = FastPoolManager::CreatePool(prefab, true, 0, 0);
    ASSERT_EQ(manager->Pools().count(prefab->InstanceId()), 1u);
    // The working copy has an instance id of its own. Keying by it would hide the pool from
    // callers, who hold only the template.
    EXPECT_EQ(manager->Pools().count(pool->sourcePrefab->InstanceId()), 0u);
    EXPECT_EQ(FastPoolManager::GetPool(prefab, false), pool);
}

TEST_F(FastPoolManagerTest, DestroyPoolClearsAndUnregisters) {
    auto pool = FastPoolManager::CreatePool(prefab, true, 2, 0);
    FastPoolManager::DestroyPool(pool);
    EXPECT_TRUE(manager->Pools().empty());
    // The local pointer keeps the unregistered pool alive, so it can still be inspected, and the
    // new pool below cannot reuse its address.
    EXPECT_EQ(pool->CachedCount(), 0u);
    auto fresh = FastPoolManager::GetPool(prefab, false);
    EXPECT_NE(fresh, pool);
    EXPECT_EQ(fresh->CachedCount(), 5u);
}

TEST_F(FastPoolManagerTest, CoDestroyPoolSlowlyClearsPoolAfterPoolOneCopyPerFrame) {
    auto& other = Engine::Templates::Create("Other");
    auto a = FastPoolManager::CreatePool(prefab, true, 2, 0);
    auto b = FastPoolManager::CreatePool(&other, true, 1, 0);
    Engine::RoutineHandle h = Engine::StartRoutine(FastPoolManager::CoDestroyPoolSlowly());
    std::vector<std::pair<std::size_t, std::size_t>> seen;
    // Three copies take three frames; the fourth shows that nothing more happens.
    for (int i = 0; i < 4; ++i) {
        app.Frame();
        seen.emplace_back(a->CachedCount(), b->CachedCount());
    }
    // The second pool's one copy goes in the third frame, after the first pool's two.
    EXPECT_EQ(seen,
              (std::vector<std::pair<std::size_t, std::size_t>>{{1, 1}, {0, 1}, {0, 0}, {0, 0}}));
    EXPECT_FALSE(h);
    // Slow clearing empties the pools but leaves them registered, unlike DestroyPool.
    EXPECT_EQ(manager->Pools().size(), 2u);
}

TEST_F(FastPoolManagerTest, OperationsWithoutAManagerSayWhy) {
    Engine::DestroyNow(*managerObject);
    EXPECT_EQ(FastPoolManager::GetPool(prefab, true), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error,
                        "FastPoolManager is not present in the scene! GetPool does nothing"),
              1u);
}
