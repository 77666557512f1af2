// FastPool: set-up, returning with its capacity and notifications, taking out, clearing.

#include "core/pool/fast_pool.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/routine/routine_scheduler.h"
#include "pool_fixture.h"

using namespace Corvane::Core::Runtime::Pool;
using Engine::LogLevel;
using PoolTest::Item;
using PoolTest::Journal;
using PoolTest::PoolFixture;

namespace {

// Exercises pools built directly, outside the manager's registry; the manager's object serves only
// as a parent. FastDestroy notifies, deactivates and caches an object, and FastInstantiate hands
// back the last one returned, or a new copy when nothing usable is cached. Clearing and surplus
// returns destroy objects only at the end of a frame. The tests therefore hold Refs, which turn
// false once their object is gone, and run a frame before counting survivors.
class FastPoolTest : public PoolFixture {};

// Uses the constructor without an id, so the pool is keyed by its template's instance id.
std::shared_ptr<FastPool> MakePool(const Engine::SceneObject* prefab, Engine::SceneObject* parent,
                                   bool warm, int preload, int capacity) {
    return std::make_shared<FastPool>(prefab, parent, warm, preload, capacity);
}

}  // namespace

TEST_F(FastPoolTest, InitWithoutPrefabFailsAndSaysSo) {
    FastPool pool;
    EXPECT_FALSE(pool.Init(managerObject));
    EXPECT_FALSE(pool.IsValid());
    EXPECT_EQ(log.Count(LogLevel::Error, "Creating pool with null prefab!"), 1u);
    // A pool that failed to initialise answers a take-out with null.
    EXPECT_EQ(pool.FastInstantiate(), nullptr);
}

TEST_F(FastPoolTest, WarmOnLoadCopiesAnInactiveWorkingCopyAndKeepsTheTemplatesId) {
    prefab->AddComponent<Item>();
    auto pool = MakePool(prefab, managerObject, true, 2, 0);
    ASSERT_TRUE(pool->IsValid());
    // The key stays the template's id although the pool copies from a working copy with an id of
    // its own.
    EXPECT_EQ(pool->ID(), prefab->InstanceId());

    Engine::SceneObject* warm = pool->sourcePrefab.Get();
    ASSERT_NE(warm, nullptr);
    EXPECT_NE(warm, prefab);
    EXPECT_EQ(warm->name, "Bullet_SceneSource");
    EXPECT_FALSE(warm->ActiveSelf());
    EXPECT_EQ(warm->Parent(), managerObject);

    // The preloaded copies: cached, inactive, made without a parent, never come to life.
    EXPECT_EQ(pool->CachedCount(), 2u);
    EXPECT_EQ(pool->CachedInternal(), 2);
    Engine::SceneObject* first = pool->FastInstantiate();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Parent(), nullptr);
    // The child has survived two rounds of copying: template to working copy, then working copy to
    // cached copy.
    EXPECT_NE(first->FindChild("Trail"), nullptr);

    // Without warming there is no working copy, and the source is the template itself.
    auto cold = MakePool(prefab, managerObject, false, 1, 0);
    EXPECT_EQ(cold->sourcePrefab.Get(), prefab);
    EXPECT_EQ(cold->ID(), prefab->InstanceId());
}

TEST_F(FastPoolTest, CustomIdKeysThePool) {
    FastPool pool(42, prefab, managerObject, true, 0, 0);
    EXPECT_EQ(pool.ID(), 42);
}

TEST_F(FastPoolTest, CapacityLimitsTheCacheAndSurplusIsDestroyedUntold) {
    struct Case {
        int capacity;
        std::size_t cached;
        int destroyed;
    };
    // Capacity 0 sets no limit, so all three returns are cached. With capacity 2 the third return
    // finds the cache full, and 3 - 2 = 1 object is destroyed.
    for (const Case c : {Case{0, 3u, 0}, Case{2, 2u, 1}}) {
        SCOPED_TRACE("capacity " + std::to_string(c.capacity));
        Journal j;
        // Nothing is preloaded, so the cached count consists of returned objects only.
        auto pool = MakePool(prefab, managerObject, true, 0, c.capacity);
        pool->NotificationType = PoolItemNotificationType::Interface;
        std::vector<Engine::Ref<Engine::SceneObject>> objects;
        for (int i = 0; i < 3; ++i) {
            auto& o = Spawn();
            o.AddComponent<Item>(&j, "o" + std::to_string(i));
            objects.emplace_back(&o);
        }
        for (auto& o : objects) pool->FastDestroy(o.Get());
        EXPECT_EQ(pool->CachedCount(), c.cached);
        Journal expected{"o0.OnFastDestroy", "o1.OnFastDestroy"};
        // The third object is told of its return only if it is cached; as surplus it is destroyed
        // without a notification.
        if (c.capacity == 0) expected.push_back("o2.OnFastDestroy");
        EXPECT_EQ(j, expected);
        // The surplus object still exists until the frame ends, so the count of lost objects is
        // taken after one.
        app.Frame();
        int gone = 0;
        for (auto& o : objects) gone += o ? 0 : 1;
        EXPECT_EQ(gone, c.destroyed);
        // Only the first cached entries may be dereferenced: with capacity 2 the third Ref is
        // already empty.
        for (std::size_t i = 0; i < c.cached; ++i) EXPECT_FALSE(objects[i]->ActiveSelf());
    }
}

TEST_F(FastPoolTest, ReturningNothingWarnsAndChangesNothing) {
    auto pool = MakePool(prefab, managerObject, true, 1, 0);
    pool->FastDestroy(nullptr);
    EXPECT_EQ(log.Count(LogLevel::Warning, "Attempt to destroy a null object"), 1u);
    // The preloaded copy is untouched, and both counters still agree.
    EXPECT_EQ(pool->CachedCount(), 1u);
    EXPECT_EQ(pool->CachedInternal(), 1);
}

TEST_F(FastPoolTest, NotificationTypesTellReturnAndTakeOutAlike) {
    struct Case {
        PoolItemNotificationType type;
        Journal returned;
        Journal taken;
    };
    const Case cases[] = {
        {PoolItemNotificationType::None, {}, {}},
        {PoolItemNotificationType::BroadcastMessage, {}, {}},
        // Components of the object itself, in component order; the child's item is not told.
        {PoolItemNotificationType::Interface,
         {"a.OnFastDestroy", "b.OnFastDestroy"},
         {"a.OnFastInstantiate(active)", "b.OnFastInstantiate(active)"}},
        {PoolItemNotificationType::SendMessage,
         {"a.message OnFastDestroy", "b.message OnFastDestroy"},
         {"a.message OnFastInstantiate", "b.message OnFastInstantiate"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        Journal j;
        auto pool = MakePool(prefab, managerObject, true, 0, 0);
        pool->NotificationType = c.type;
        auto& o = Spawn();
        o.AddComponent<Item>(&j, "a");
        o.AddComponent<Item>(&j, "b");
        // This item has a journal too, so a notification that reached down the hierarchy would
        // show up as an extra entry.
        o.CreateChild("Child").AddComponent<Item>(&j, "child");
        pool->FastDestroy(&o);
        EXPECT_EQ(j, c.returned);
        j.clear();
        EXPECT_EQ(pool->FastInstantiate(), &o);
        // The "(active)" suffix proves that the object is activated before it is told of the
        // take-out.
        EXPECT_EQ(j, c.taken);
    }
}

TEST_F(FastPoolTest, SendMessageWithoutReceiverIsReported) {
    auto pool = MakePool(prefab, managerObject, true, 0, 0);
    pool->NotificationType = PoolItemNotificationType::SendMessage;
    // A bare object has no component that registers the message, so nothing answers it.
    pool->FastDestroy(&Spawn());
    EXPECT_EQ(log.Count(LogLevel::Error, "SendMessage OnFastDestroy has no receiver!"), 1u);
}

TEST_F(FastPoolTest, ParentOnCacheMovesReturnedObjectsUnderThePoolKeepingLocalValues) {
    auto pool = MakePool(prefab, managerObject, true, 0, 0);
    pool->ParentOnCache = true;
    // The manager stands away from the origin so that the two ways of reparenting differ. Keeping
    // the world position would turn the local x of 1 into 1 - 10 = -9; keeping local values leaves
    // it at 1.
    managerObject->transform.SetPosition({10.0f, 0.0f, 0.0f});
    auto& holder = Spawn("Holder");
    auto& o = holder.CreateChild("Shot");
    o.transform.SetLocalPosition({1.0f, 2.0f, 0.0f});
    pool->FastDestroy(&o);
    EXPECT_EQ(o.Parent(), managerObject);
    EXPECT_EQ(o.transform.LocalPosition(), glm::vec3(1.0f, 2.0f, 0.0f));
}

TEST_F(FastPoolTest, TakeOutPopsTheLastReturnedAndPlacesItRelativeToTheParent) {
    Journal j;
    // Copies of the template share this journal pointer, so a newly made copy reports here, while
    // the bare objects A and B stay silent.
    prefab->AddComponent<Item>(&j, "copy");
    auto pool = MakePool(prefab, managerObject, true, 0, 0);
    pool->NotificationType = PoolItemNotificationType::Interface;
    auto& a = Spawn("A");
    auto& b = Spawn("B");
    pool->FastDestroy(&a);
    pool->FastDestroy(&b);

    auto& parent = Spawn("Parent");
    parent.transform.SetPosition({5.0f, 0.0f, 0.0f});
    const glm::quat turned = glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 0.0f, 1.0f));
    Engine::SceneObject* out = pool->FastInstantiate({1.0f, 1.0f, 0.0f}, turned, &parent);
    EXPECT_EQ(out, &b);
    EXPECT_TRUE(b.ActiveSelf());
    EXPECT_EQ(b.Parent(), &parent);
    EXPECT_EQ(b.transform.LocalPosition(), glm::vec3(1.0f, 1.0f, 0.0f));
    // The position is taken relative to the parent: 5 + 1 = 6 in world space.
    EXPECT_NEAR(b.transform.Position().x, 6.0f, 1e-5f);
    // With B gone, A is next on the stack, and a take-out without arguments gives it no parent.
    EXPECT_EQ(pool->FastInstantiate(), &a);
    EXPECT_EQ(a.Parent(), nullptr);

    // Empty cache: a new copy of the template, placed the same way and told the same way.
    j.clear();
    Engine::SceneObject* fresh = pool->FastInstantiate({2.0f, 0.0f, 0.0f}, turned, &parent);
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, &a);
    EXPECT_TRUE(fresh->ActiveInHierarchy());
    EXPECT_EQ(fresh->Parent(), &parent);
    EXPECT_EQ(fresh->transform.LocalPosition(), glm::vec3(2.0f, 0.0f, 0.0f));
    EXPECT_EQ(j, (Journal{"copy.OnFastInstantiate(active)"}));
}

TEST_F(FastPoolTest, TakeOutSkipsCopiesDestroyedOrAlreadyHandedOut) {
    auto pool = MakePool(prefab, managerObject, true, 0, 0);
    auto& keep = Spawn("Keep");
    auto& doomed = Spawn("Doomed");
    auto& twice = Spawn("Twice");
    pool->FastDestroy(&keep);
    pool->FastDestroy(&doomed);
    pool->FastDestroy(&twice);
    pool->FastDestroy(&twice);  // a second return of the same object
    // No frame runs before the take-outs, so the pool has to pass over this object without waiting
    // for the frame's end.
    Engine::Destroy(doomed);
    EXPECT_EQ(pool->FastInstantiate(), &twice);
    EXPECT_EQ(pool->FastInstantiate(), &keep);  // neither the handed-out twice nor doomed
    // Entries passed over are dropped from the cache, not kept for a later try.
    EXPECT_EQ(pool->CachedCount(), 0u);
}

TEST_F(FastPoolTest, ClearCacheDestroysEveryCopyAtFrameEnd) {
    auto pool = MakePool(prefab, managerObject, true, 3, 0);
    std::vector<Engine::Ref<Engine::SceneObject>> copies;
    // Three take-outs use up exactly the three preloaded copies, which gives the test a Ref to
    // each before they go back.
    for (int i = 0; i < 3; ++i) copies.emplace_back(pool->FastInstantiate());
    for (auto& c : copies) pool->FastDestroy(c.Get());
    pool->ClearCache();
    EXPECT_EQ(pool->CachedCount(), 0u);
    // The counters drop to zero at once, ahead of the destruction itself.
    EXPECT_EQ(pool->CachedInternal(), 0);
    for (auto& c : copies) EXPECT_TRUE(c);  // still there until the frame ends
    app.Frame();
    for (auto& c : copies) EXPECT_FALSE(c);
}

TEST_F(FastPoolTest, CoClearCacheDestroysOneCopyPerFrameEnd) {
    auto pool = MakePool(prefab, managerObject, true, 0, 0);
    std::vector<Engine::Ref<Engine::SceneObject>> copies;
    for (int i = 0; i < 3; ++i) {
        auto& o = Spawn("C" + std::to_string(i));
        copies.emplace_back(&o);
        pool->FastDestroy(&o);
    }
    Engine::RoutineHandle clearing = Engine::StartRoutine(pool->CoClearCache());
    EXPECT_TRUE(clearing);
    auto alive = [&] {
        int n = 0;
        for (auto& c : copies) n += c ? 1 : 0;
        return n;
    };
    const int expectedAlive[] = {2, 1, 0};
    for (int frame = 0; frame < 3; ++frame) {
        SCOPED_TRACE(frame);
        // This counter stays at 3 while copies disappear one by one and is reset only when the
        // routine is done, so it does not tell how many are left midway.
        EXPECT_EQ(pool->CachedInternal(), 3);
        app.Frame();
        EXPECT_EQ(alive(), expectedAlive[frame]);
        if (frame == 0) {
            EXPECT_FALSE(copies[2]);  // the top of the stack goes first
        }
    }
    EXPECT_EQ(pool->CachedInternal(), 0);
    // The handle turns false once the routine has finished, in the same frame that destroys the
    // last copy.
    EXPECT_FALSE(clearing);
}
