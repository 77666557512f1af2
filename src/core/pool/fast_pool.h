#pragma once
// FastPool: spare copies of one object template, kept as inactive scene objects on a stack, so
// that an object that is done goes back to the pool instead of being destroyed.
//
// FastDestroy returns an object: deactivated and pushed on the cache (under the pool's parent
// when ParentOnCache). Overflow policy: a pool with Capacity > 0 that is full destroys the
// object instead, so it never grows past its capacity. FastInstantiate pops the last returned
// copy still usable (skipping ones destroyed while cached or already handed out again), or
// makes a new one, and places it under `parent`. Both tell the object by NotificationType.
//
// WarmOnLoad: the pool copies an inactive working copy of its template ("<name>_SceneSource")
// rather than the template itself, and keeps the template's id.
//
// Pools are shared (std::shared_ptr) by the registry and their users; CoClearCache keeps its
// pool alive until it ends. Copy a pool only before Init: a copy of a working pool would hand
// out the same objects twice.

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <vector>

#include "core/pool/pool_item_notification_type.h"
#include "engine/routine/routine.h"
#include "engine/routine/waits.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"

namespace Corvane::Core::Runtime::Pool {

class FastPool : public std::enable_shared_from_this<FastPool> {
public:
    // A pool described field by field (the manager's predefined pools); Init makes it work.
    FastPool() = default;
    FastPool(const Engine::SceneObject* objectTemplate, Engine::SceneObject* rootTransform,
             bool warmOnLoad, int preloadCount, int capacity);
    // The same, keyed by `id` instead of the template's instance id.
    FastPool(int id, const Engine::SceneObject* objectTemplate, Engine::SceneObject* rootTransform,
             bool warmOnLoad, int preloadCount, int capacity);

    // The pool's key: customID when useCustomID, otherwise the template's instance id.
    std::int32_t ID() const { return id_; }
    bool IsValid() const { return isValid_; }

    // Designer values.
    Engine::Ref<Engine::SceneObject> sourcePrefab;  // "Prefab that would be used as source"
    int Capacity = 0;                               // most copies the cache holds; 0: unlimited
    int PreloadCount = 0;                           // copies made and cached by Init
    PoolItemNotificationType NotificationType = PoolItemNotificationType::None;
    bool WarmOnLoad = true;
    bool ParentOnCache = false;
    bool useCustomID = false;
    std::int32_t customID = -1;

    // Sets the pool up under `rootTransform`; false (and an error) without a template.
    bool Init(Engine::SceneObject* rootTransform);

    void FastDestroy(Engine::SceneObject* sceneObject);
    // nullptr, with an error, when the pool has nothing to copy from (invalid, or its template
    // gone). The position and rotation are relative to `parent`, as for new copies.
    Engine::SceneObject* FastInstantiate(const glm::vec3& position, const glm::quat& rotation,
                                         Engine::SceneObject* parent = nullptr);
    Engine::SceneObject* FastInstantiate(Engine::SceneObject* parent = nullptr);

    // Destroys every cached copy (end of frame) and resets the returned count.
    void ClearCache();
    // The same spread over frames: one copy destroyed at the end of each frame.
    Engine::Routine CoClearCache();

    // Copies in the cache now (destroyed ones included until popped).
    std::size_t CachedCount() const { return cache.size(); }
    // Objects returned since the last clearing.
    int CachedInternal() const { return cached_internal; }

private:
    static Engine::Routine ClearSlowly(FastPool* pool, std::shared_ptr<FastPool> keepAlive);
    Engine::SceneObject& MakeClone(const glm::vec3& position, const glm::quat& rotation,
                                   Engine::SceneObject* parent);
    Engine::SceneObject* PopUsable();
    void Notify(Engine::SceneObject& object, bool returned) const;

    std::int32_t id_ = 0;
    bool isValid_ = false;
    int cached_internal = 0;
    std::vector<Engine::Ref<Engine::SceneObject>> cache;  // a stack: last returned on top
    Engine::Ref<Engine::SceneObject> parentTransform;
    Engine::WaitForEndOfFrame waitEndFrame;
};

}  // namespace Corvane::Core::Runtime::Pool
