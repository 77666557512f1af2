#pragma once
// The object-level operations of the engine: instantiate, destroy, keep, find. Their timing is
// the frame order of engine/platform/application.h.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

namespace Engine {

// Deep copy of source (a template or a live object) and everything below it. References
// between objects of the copied tree are remapped to the copy; others stay. The copy comes to
// life before this returns (OnCreate of all its components, then OnEnable) — except inside a
// scene builder, where it joins the scene's batch and comes to life with the rest of it.
SceneObject& Instantiate(const SceneObject& source, SceneObject* parent = nullptr);
SceneObject& Instantiate(const SceneObject& source, const glm::vec3& position,
                         const glm::quat& rotation, SceneObject* parent = nullptr);

// Removal at the end of the current frame; the object stays alive and findable until then.
void Destroy(SceneObject& object);
void Destroy(Component& component);
// Removal at the end of the first frame at which `seconds` of game time have passed (NaN or
// negative counts as 0, with a warning).
void Destroy(SceneObject& object, double seconds);
// Removal at once: OnDisable, OnDestroy, detach, free.
void DestroyNow(SceneObject& object);
void DestroyNow(Component& component);

// Moves a root object (or the root of its tree) into the scene kept across loads.
void KeepAcrossSceneLoads(SceneObject& object);

namespace detail {
std::vector<Component*> AllLiveComponents();  // in creation order
}

// Enabled components of T on active objects of the loaded scenes, in creation order.
template <class T>
std::vector<T*> FindActive() {
    std::vector<T*> out;
    for (Component* c : detail::AllLiveComponents())
        if (auto* t = dynamic_cast<T*>(c); t && c->IsActiveAndEnabled()) out.push_back(t);
    return out;
}
// The same, on the objects `keep` accepts alone: it is asked before the cast to T, which in a
// deep class tree costs far more than a look at the object's tag.
template <class T, class Keep>
std::vector<T*> FindActive(const Keep& keep) {
    std::vector<T*> out;
    for (Component* c : detail::AllLiveComponents())
        if (keep(c->GetSceneObject()))
            if (auto* t = dynamic_cast<T*>(c); t && c->IsActiveAndEnabled()) out.push_back(t);
    return out;
}
template <class T>
T* FindFirstActive() {
    for (Component* c : detail::AllLiveComponents())
        if (auto* t = dynamic_cast<T*>(c); t && c->IsActiveAndEnabled()) return t;
    return nullptr;
}
// An active object of the loaded scenes by name, or nullptr.
SceneObject* FindObject(std::string_view name);

}  // namespace Engine
