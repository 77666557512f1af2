#pragma once
// FastPoolManager: the registry of every pool, keyed by pool id. One manager is registered at
// a time (Instance); every pool operation is static and acts on it.
//
// At creation the first manager registers itself and its scene object becomes the parent of
// warm working copies and of re-parented returned objects; then its predefined pools are set
// up and registered in order, skipping those whose Init fails and, with an error, those whose
// id is taken; the list is emptied. A second manager logs an error and registers nothing of
// its own: its predefined pools join the registered manager's registry by the same rules
// (under that manager's object), so the pools a designer described in a later scene exist.
//
// The `createIfNotExists` arguments, and CreatPoolIfNotExisted's warmOnLoad, are there because
// the game's callers pass them; they change nothing: every GetPool creates a missing pool, and
// CreatPoolIfNotExisted always warms it.
//
// With no manager registered, the pool operations log an error and return nullptr (do nothing).

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "core/pool/fast_pool.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"

namespace Corvane::Core::Runtime::Pool {

class FastPoolManager : public Engine::Cloneable<FastPoolManager> {
public:
    FastPoolManager() = default;
    explicit FastPoolManager(std::vector<FastPool> pools) : predefinedPools(std::move(pools)) {}
    // A copy (an instantiated template) brings the designer's pools along, nothing else.
    FastPoolManager(const FastPoolManager& other);

    static FastPoolManager* Instance() { return instance_.Get(); }

    // Designer values: pools registered at creation, then removed from the list.
    std::vector<FastPool> predefinedPools;

    // The registry. Its order is the order of registration.
    const std::unordered_map<std::int32_t, std::shared_ptr<FastPool>>& Pools() const {
        return pools;
    }
    std::vector<std::shared_ptr<FastPool>> PoolsInOrder() const;

    void OnCreate() override;

    static std::shared_ptr<FastPool> CreatePool(const Engine::SceneObject* objectTemplate,
                                                bool warmOnLoad, int preloadCount, int capacity);
    static std::shared_ptr<FastPool> CreatePool(std::int32_t id,
                                                const Engine::SceneObject* objectTemplate,
                                                bool warmOnLoad, int preloadCount, int capacity);
    template <class T>
    static std::shared_ptr<FastPool> CreatePoolC(const T* component, bool warmOnLoad,
                                                 int preloadCount, int capacity) {
        if (!component) return nullptr;
        return CreatePool(&component->GetSceneObject(), warmOnLoad, preloadCount, capacity);
    }

    // Missing pools are created with 5 preloaded copies.
    static std::shared_ptr<FastPool> GetPool(const Engine::SceneObject* objectTemplate,
                                             bool createIfNotExists);
    static std::shared_ptr<FastPool> GetPool(const Engine::SceneObject* objectTemplate,
                                             int preloadCount, bool createIfNotExists);
    // Missing pools are created keyed by `id`, with nothing preloaded.
    static std::shared_ptr<FastPool> GetPool(std::int32_t id,
                                             const Engine::SceneObject* objectTemplate,
                                             bool createIfNotExists);
    // The pool of the component's scene object; created with nothing preloaded.
    static std::shared_ptr<FastPool> GetPool(const Engine::Component* component,
                                             bool createIfNotExists);

    static void CreatPoolIfNotExisted(const Engine::SceneObject* objectTemplate, bool warmOnLoad,
                                      int preloadCount, int capacity);
    // Clears the pool's cache at once and removes it from the registry.
    static void DestroyPool(const std::shared_ptr<FastPool>& pool);
    // Clears every registered pool, one cached copy per frame, pool after pool in registry
    // order; the pools stay registered.
    static Engine::Routine CoDestroyPoolSlowly();

private:
    // Both CreatePool forms: the registry key is the template's instance id, or the caller's
    // own id (customId), which the pool then carries too.
    static std::shared_ptr<FastPool> CreateKeyedPool(std::int32_t id, bool customId,
                                                     const Engine::SceneObject* objectTemplate,
                                                     bool warmOnLoad, int preloadCount,
                                                     int capacity);
    static FastPoolManager* Registered(const char* operation);
    std::shared_ptr<FastPool> Find(std::int32_t id) const;
    void Register(std::int32_t id, std::shared_ptr<FastPool> pool);
    void RegisterPredefined(std::vector<FastPool>& list);
    static Engine::Routine DestroySlowly(std::vector<std::shared_ptr<FastPool>> pools);

    inline static Engine::Ref<FastPoolManager> instance_;

    std::unordered_map<std::int32_t, std::shared_ptr<FastPool>> pools;
    std::vector<std::int32_t> order_;  // registry order of the ids in `pools`
    Engine::Ref<Engine::SceneObject> curTransform;
};

}  // namespace Corvane::Core::Runtime::Pool
