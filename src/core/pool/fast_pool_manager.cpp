/*
 * Keeps the pools in a map for lookup by id and the same ids in a list for walking them in
 * registration order. The GetPool forms look an id up and, on a miss, go through a CreatePool form
 * to CreateKeyedPool, which sets the pool up and registers it. Pool operations reach this state
 * through Registered, so the first manager's OnCreate has to run before them. DestroyPool takes a
 * pool out of both containers, while the slow variant only empties caches.
 */
#include "core/pool/fast_pool_manager.h"

#include <algorithm>
#include <string>

#include "engine/log/log.h"

namespace Corvane::Core::Runtime::Pool {

// The registry, its order and curTransform start empty in the copy; OnCreate fills them only if
// the copy becomes the registered manager.
FastPoolManager::FastPoolManager(const FastPoolManager& other)
    : Engine::Cloneable<FastPoolManager>(other), predefinedPools(other.predefinedPools) {}

FastPoolManager* FastPoolManager::Registered(const char* operation) {
    FastPoolManager* m = instance_.Get();
    if (!m) {
        Engine::Log::Error(std::string("FastPoolManager is not present in the scene! ") +
                           operation + " does nothing");
    }
    return m;
}

std::shared_ptr<FastPool> FastPoolManager::Find(std::int32_t id) const {
    auto it = pools.find(id);
    return it == pools.end() ? nullptr : it->second;
}

// The id joins order_ only if the map really inserted it, so a duplicate changes neither container
// and both always hold the same ids.
void FastPoolManager::Register(std::int32_t id, std::shared_ptr<FastPool> pool) {
    if (pools.emplace(id, std::move(pool)).second) order_.push_back(id);
}

std::vector<std::shared_ptr<FastPool>> FastPoolManager::PoolsInOrder() const {
    std::vector<std::shared_ptr<FastPool>> out;
    out.reserve(order_.size());
    // at() relies on every id in order_ having a map entry; it throws if the two ever drift apart.
    for (std::int32_t id : order_) out.push_back(pools.at(id));
    return out;
}

void FastPoolManager::RegisterPredefined(std::vector<FastPool>& list) {
    for (FastPool& described : list) {
        // The pool moves into shared ownership before Init, leaving a moved-from element that the
        // final clear() discards.
        auto pool = std::make_shared<FastPool>(std::move(described));
        if (!pool->Init(curTransform.Get())) continue;
        const std::int32_t id = pool->ID();
        // The first holder of an id wins: of two described pools with id 7, the second is dropped
        // here, after its Init has already run.
        if (pools.count(id)) {
            Engine::Log::Error(
                "FastPoolManager has a several pools with the same ID. Please make sure that all "
                "your "
                "pools have unique IDs");
            continue;
        }
        Register(id, std::move(pool));
    }
    list.clear();
}

void FastPoolManager::OnCreate() {
    if (!instance_) {
        instance_ = this;
        curTransform = &GetSceneObject();
        pools.clear();
        order_.clear();
        RegisterPredefined(predefinedPools);
        return;
    }
    Engine::Log::Error("You cannot have more than one instance of FastPoolManager in the scene!");
    // The list is taken out first, so this manager keeps no described pools once the registered
    // one has adopted them.
    std::vector<FastPool> mine = std::move(predefinedPools);
    predefinedPools.clear();
    instance_->RegisterPredefined(mine);
}

std::shared_ptr<FastPool> FastPoolManager::CreatePool(const Engine::SceneObject* objectTemplate,
                                                      bool warmOnLoad, int preloadCount,
                                                      int capacity) {
    // The 0 for a null template never becomes a key, because CreateKeyedPool rejects the null
    // before it uses the id.
    return CreateKeyedPool(objectTemplate ? objectTemplate->InstanceId() : 0, false, objectTemplate,
                           warmOnLoad, preloadCount, capacity);
}

std::shared_ptr<FastPool> FastPoolManager::CreatePool(std::int32_t id,
                                                      const Engine::SceneObject* objectTemplate,
                                                      bool warmOnLoad, int preloadCount,
                                                      int capacity) {
    return CreateKeyedPool(id, true, objectTemplate, warmOnLoad, preloadCount, capacity);
}

std::shared_ptr<FastPool> FastPoolManager::CreateKeyedPool(
    std::int32_t id, bool customId, const Engine::SceneObject* objectTemplate, bool warmOnLoad,
    int preloadCount, int capacity) {
    if (!objectTemplate) {
        Engine::Log::Error("Creating pool with null object");
        return nullptr;
    }
    FastPoolManager* m = Registered("CreatePool");
    if (!m) return nullptr;
    // An existing pool is returned as it is and the other arguments are ignored: asking for
    // capacity 20 under an id registered with capacity 5 still gives the pool of 5.
    if (auto existing = m->Find(id)) return existing;
    auto pool = std::make_shared<FastPool>();
    pool->sourcePrefab = objectTemplate;
    pool->WarmOnLoad = warmOnLoad;
    pool->PreloadCount = preloadCount;
    pool->Capacity = capacity;
    // The custom id is set before Init and equals the registry key, so DestroyPool can later find
    // the entry through pool->ID().
    if (customId) {
        pool->useCustomID = true;
        pool->customID = id;
    }
    // Init after the pool is shared, so CoClearCache can keep it alive.
    pool->Init(m->curTransform.Get());
    m->Register(id, pool);
    return pool;
}

std::shared_ptr<FastPool> FastPoolManager::GetPool(const Engine::SceneObject* objectTemplate,
                                                   bool /*createIfNotExists*/) {
    return GetPool(objectTemplate, 5, true);
}

std::shared_ptr<FastPool> FastPoolManager::GetPool(const Engine::SceneObject* objectTemplate,
                                                   int preloadCount, bool /*createIfNotExists*/) {
    if (!objectTemplate) {
        Engine::Log::Error("Trying to get pool for null object");
        return nullptr;
    }
    FastPoolManager* m = Registered("GetPool");
    if (!m) return nullptr;
    // preloadCount matters only on a miss; a pool found here is not topped up.
    if (auto existing = m->Find(objectTemplate->InstanceId())) return existing;
    return CreatePool(objectTemplate, true, preloadCount, 0);
}

std::shared_ptr<FastPool> FastPoolManager::GetPool(std::int32_t id,
                                                   const Engine::SceneObject* objectTemplate,
                                                   bool /*createIfNotExists*/) {
    FastPoolManager* m = Registered("GetPool");
    if (!m) return nullptr;
    // The lookup uses the id alone, so objectTemplate may be null as long as the pool exists; on a
    // miss CreateKeyedPool logs the null and returns nullptr.
    if (auto existing = m->Find(id)) return existing;
    return CreatePool(id, objectTemplate, true, 0, 0);
}

std::shared_ptr<FastPool> FastPoolManager::GetPool(const Engine::Component* component,
                                                   bool /*createIfNotExists*/) {
    if (!component) {
        Engine::Log::Error("Trying to get pool for null object");
        return nullptr;
    }
    FastPoolManager* m = Registered("GetPool");
    if (!m) return nullptr;
    const Engine::SceneObject& object = component->GetSceneObject();
    // The key is the owning object's instance id, so a component and its scene object lead to the
    // same pool.
    if (auto existing = m->Find(object.InstanceId())) return existing;
    return CreatePool(&object, true, 0, 0);
}

void FastPoolManager::CreatPoolIfNotExisted(const Engine::SceneObject* objectTemplate,
                                            bool /*warmOnLoad*/, int preloadCount, int capacity) {
    // A null template is ignored silently here, unlike in GetPool, which logs an error.
    if (!objectTemplate) return;
    FastPoolManager* m = Registered("CreatPoolIfNotExisted");
    if (!m) return;
    if (m->Find(objectTemplate->InstanceId())) return;
    CreatePool(objectTemplate, true, preloadCount, capacity);
}

void FastPoolManager::DestroyPool(const std::shared_ptr<FastPool>& pool) {
    if (!pool) return;
    FastPoolManager* m = Registered("DestroyPool");
    // The cache is cleared even when no manager is registered; only the removal from the registry
    // needs one.
    pool->ClearCache();
    if (!m) return;
    auto it = m->pools.find(pool->ID());
    // Only the entry that is this pool: another pool may have taken the id since.
    if (it == m->pools.end() || it->second != pool) return;
    m->pools.erase(it);
    // The id must leave order_ together with its map entry, or PoolsInOrder would ask the map for
    // a missing id.
    std::erase(m->order_, pool->ID());
}

Engine::Routine FastPoolManager::CoDestroyPoolSlowly() {
    FastPoolManager* m = Registered("CoDestroyPoolSlowly");
    // The pools as they are now: pools created or destroyed meanwhile do not disturb the walk.
    return DestroySlowly(m ? m->PoolsInOrder() : std::vector<std::shared_ptr<FastPool>>{});
}

// The list is taken by value so that the routine owns it and keeps each pool alive across its
// waits, even one destroyed meanwhile.
Engine::Routine FastPoolManager::DestroySlowly(std::vector<std::shared_ptr<FastPool>> pools) {
    for (const auto& pool : pools) {
        Engine::Routine clearing = pool->CoClearCache();
        co_await clearing;
    }
}

}  // namespace Corvane::Core::Runtime::Pool
