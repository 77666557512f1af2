/*
 * Runs a stack of reusable scene objects: copies are made from a template, switched off and
 * stacked when handed back, and switched on again when next asked for. Both constructors go
 * through Init, which fixes the key, may swap the template for a working copy and fills the stack
 * by way of FastDestroy, so preloaded copies follow the same path as returned ones.
 * FastInstantiate turns to PopUsable first and to MakeClone only when the stack yields nothing.
 * The cache holds weak handles, so each one is checked before use.
 */
#include "core/pool/fast_pool.h"

#include <algorithm>

#include "core/pool/i_fast_pool_item.h"
#include "engine/log/log.h"
#include "engine/scene/lifecycle.h"

namespace Corvane::Core::Runtime::Pool {

FastPool::FastPool(const Engine::SceneObject* objectTemplate, Engine::SceneObject* rootTransform,
                   bool warmOnLoad, int preloadCount, int capacity)
    : sourcePrefab(objectTemplate),
      Capacity(capacity),
      PreloadCount(preloadCount),
      WarmOnLoad(warmOnLoad) {
    Init(rootTransform);
}

FastPool::FastPool(int id, const Engine::SceneObject* objectTemplate,
                   Engine::SceneObject* rootTransform, bool warmOnLoad, int preloadCount,
                   int capacity)
    : sourcePrefab(objectTemplate),
      Capacity(capacity),
      PreloadCount(preloadCount),
      WarmOnLoad(warmOnLoad),
      useCustomID(true),
      customID(id) {
    Init(rootTransform);
}

bool FastPool::Init(Engine::SceneObject* rootTransform) {
    const Engine::SceneObject* objectTemplate = sourcePrefab.Get();
    if (!objectTemplate) {
        Engine::Log::Error("Creating pool with null prefab!");
        isValid_ = false;
        return false;
    }
    cached_internal = 0;
    cache.clear();
    // A negative PreloadCount is clamped to 0, since the cast to an unsigned size would turn it
    // into a huge reservation.
    cache.reserve(static_cast<std::size_t>(std::max(PreloadCount, 0)));
    parentTransform = rootTransform;
    // The key is taken before the warm copy replaces the template: callers look the pool up
    // by the template they know.
    id_ = useCustomID ? customID : objectTemplate->InstanceId();

    const glm::vec3 origin(0.0f);
    const glm::quat identity(1.0f, 0.0f, 0.0f, 0.0f);
    if (WarmOnLoad) {
        Engine::SceneObject& warm = MakeClone(origin, identity, parentTransform.Get());
        warm.name = objectTemplate->name + "_SceneSource";
        warm.SetActive(false);
        sourcePrefab = &warm;
    }
    // Each preloaded copy is counted and told of a return before it was ever handed out. Capacity
    // applies too: with PreloadCount 3 and Capacity 2, the third copy is made and then destroyed,
    // leaving two cached and a returned count of 2.
    for (int i = 0; i < PreloadCount; ++i) FastDestroy(&MakeClone(origin, identity, nullptr));
    isValid_ = true;
    return true;
}

// Relies on the caller having checked that the template is alive: Init and FastInstantiate both do
// so before coming here.
Engine::SceneObject& FastPool::MakeClone(const glm::vec3& position, const glm::quat& rotation,
                                         Engine::SceneObject* parent) {
    Engine::SceneObject& copy = Engine::Instantiate(*sourcePrefab.Get(), position, rotation);
    // Made at the root, then moved keeping its local values: position and rotation end up
    // relative to the parent.
    copy.SetParent(parent, false);
    return copy;
}

void FastPool::Notify(Engine::SceneObject& object, bool returned) const {
    switch (NotificationType) {
        case PoolItemNotificationType::SendMessage:
            object.SendMessage(returned ? "OnFastDestroy" : "OnFastInstantiate");
            break;
        case PoolItemNotificationType::Interface: {
            // Handles, not pointers: an item may remove another component of its object.
            std::vector<Engine::Ref<IFastPoolItem>> items;
            for (IFastPoolItem* item : object.GetComponents<IFastPoolItem>())
                items.emplace_back(item);
            for (auto& ref : items) {
                IFastPoolItem* item = ref.Get();
                if (!item) continue;
                if (returned) {
                    item->OnFastDestroy();
                } else {
                    item->OnFastInstantiate();
                }
            }
            break;
        }
        case PoolItemNotificationType::BroadcastMessage:
        case PoolItemNotificationType::None:
            break;
    }
}

void FastPool::FastDestroy(Engine::SceneObject* sceneObject) {
    if (!sceneObject) {
        Engine::Log::Warning("Attempt to destroy a null object");
        return;
    }
    // Dead handles are swept out only when the cache looks full, so an ordinary return costs no
    // scan. An object destroyed for lack of room is neither counted nor notified.
    if (Capacity > 0 && cache.size() >= static_cast<std::size_t>(Capacity)) {
        // Copies destroyed while cached (a scene unload) no longer take up room.
        std::erase_if(cache, [](const Engine::Ref<Engine::SceneObject>& r) { return !r; });
        if (cache.size() >= static_cast<std::size_t>(Capacity)) {
            Engine::Destroy(*sceneObject);
            return;
        }
    }
    cache.emplace_back(sceneObject);
    ++cached_internal;
    if (ParentOnCache) sceneObject->SetParent(parentTransform.Get(), false);
    // The object hears of its return while its active state is still untouched; switching it off
    // comes last.
    Notify(*sceneObject, true);
    sceneObject->SetActive(false);
}

Engine::SceneObject* FastPool::PopUsable() {
    while (!cache.empty()) {
        Engine::SceneObject* o = cache.back().Get();
        cache.pop_back();
        // An object returned twice has two entries: the first pop hands it out and it becomes
        // active, so the second finds it active and drops that entry. Entries failing the test
        // leave the cache for good.
        if (o && !o->ActiveSelf() && !o->IsDestroyScheduled()) return o;
    }
    return nullptr;
}

Engine::SceneObject* FastPool::FastInstantiate(const glm::vec3& position, const glm::quat& rotation,
                                               Engine::SceneObject* parent) {
    Engine::SceneObject* o = PopUsable();
    if (o) {
        o->SetParent(parent, false);
        o->transform.SetLocalPosition(position);
        o->transform.SetLocalRotation(rotation);
    } else {
        // Checked only once the cache has nothing usable, so copies already cached can still be
        // handed out after the template is gone.
        if (!isValid_ || !sourcePrefab) {
            Engine::Log::Error("Taking an object out of a pool that has no template to copy");
            return nullptr;
        }
        o = &MakeClone(position, rotation, parent);
    }
    // Needed for new copies as well, because a clone of the inactive warm template starts
    // inactive. Placement is done by now, so the object wakes up and is notified in its final
    // position.
    o->SetActive(true);
    Notify(*o, false);
    return o;
}

Engine::SceneObject* FastPool::FastInstantiate(Engine::SceneObject* parent) {
    return FastInstantiate(glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f), parent);
}

void FastPool::ClearCache() {
    while (!cache.empty()) {
        Engine::SceneObject* o = cache.back().Get();
        cache.pop_back();
        if (o) Engine::Destroy(*o);
    }
    cached_internal = 0;
}

Engine::Routine FastPool::CoClearCache() {
    // For a pool not owned by a shared_ptr, lock() gives null instead of throwing as
    // shared_from_this() would, and the routine then works through the plain pointer alone.
    return ClearSlowly(this, weak_from_this().lock());
}

Engine::Routine FastPool::ClearSlowly(FastPool* pool, std::shared_ptr<FastPool> keepAlive) {
    (void)keepAlive;  // held by the coroutine frame for as long as it runs
    // The cache is read afresh after each wait, so copies returned during the clearing are
    // destroyed too. A dead handle also uses up a frame.
    while (!pool->cache.empty()) {
        co_await pool->waitEndFrame;
        if (pool->cache.empty()) break;  // taken out meanwhile
        Engine::SceneObject* o = pool->cache.back().Get();
        pool->cache.pop_back();
        if (o) Engine::Destroy(*o);
    }
    pool->cached_internal = 0;
}

}  // namespace Corvane::Core::Runtime::Pool
