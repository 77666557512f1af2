/*
 * Copies, removes, keeps and finds scene objects, leaving hooks and timing to Runtime. A copy is
 * built detached, has its references remapped, is placed under a parent or in the current scene,
 * gets its pose, and only then is registered. Moves between scenes hand over ownership of a whole
 * root tree.
 */
#include "engine/scene/lifecycle.h"

#include <cassert>
#include <unordered_map>

#include "engine/log/log.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene.h"
#include "internal/ref_remap.h"
#include "internal/runtime.h"
#include "internal/scene_access.h"

namespace Engine {

namespace {

using CloneMap = std::unordered_map<const Object*, Object*>;

// Builds the copy depth first and records each source object and component with its counterpart in
// map. InstantiateAt can remap references only once the whole tree is in there, since a component
// may refer to a child that is cloned after it.
std::unique_ptr<SceneObject> CloneTree(const SceneObject& src, CloneMap& map) {
    auto copy = std::make_unique<SceneObject>(src.name);
    copy->tag = src.tag;
    copy->layer = src.layer;
    copy->transform.CopyLocalFrom(src.transform);
    if (!src.ActiveSelf()) copy->SetActive(false);  // detached: no hooks, just the flag
    map[&src] = copy.get();
    for (auto& c : src.Components()) {
        std::unique_ptr<Component> cc = c->Clone();
        map[c.get()] = cc.get();
        copy->AttachComponent(std::move(cc));  // detached object: not registered yet
    }
    for (auto& ch : src.Children()) SceneAccess::AdoptChild(*copy, CloneTree(*ch, map));
    return copy;
}

void RegisterTree(SceneObject& o, Runtime& rt) {
    for (auto& c : o.Components()) rt.Register(*c);
    for (auto& ch : o.Children()) RegisterTree(*ch, rt);
}

SceneObject& InstantiateAt(const SceneObject& source, SceneObject* parent,
                           const glm::vec3* position, const glm::quat* rotation) {
    Runtime& rt = Runtime::Get();
    assert((!parent || !parent->IsTemplate()) && "Instantiate: the parent must be a live object");

    CloneMap map;
    detail::RefRemapRecorder recorder;
    // While this recorder is active, the copy constructor of RefBase adds each non-empty Ref it
    // makes to copied. The previous recorder is put back right after cloning, so Refs copied later
    // are not collected here.
    detail::RefRemapRecorder* previous = detail::ActiveRefRecorder();
    detail::ActiveRefRecorder() = &recorder;
    std::unique_ptr<SceneObject> copy = CloneTree(source, map);
    detail::ActiveRefRecorder() = previous;
    // References into the source tree now point at the copy's own objects; others stay.
    for (RefBase* r : recorder.copied) {
        // A Ref to a child of the source finds that child's copy in map and moves to it. One to an
        // object outside the tree has no entry and keeps its target, as does one whose target is
        // already gone, because GetObject then gives null.
        auto it = map.find(r->GetObject());
        if (it != map.end()) r->Retarget(it->second);
    }

    // Taken before the move below, which leaves copy null; the object itself stays at the same
    // address.
    SceneObject& placed = *copy;
    if (parent) {
        SceneAccess::AdoptChild(*parent, std::move(copy));
    } else {
        SceneAccess::AdoptRoot(rt.CurrentScene(), std::move(copy));
    }
    // The pose is set before the copy comes to life, so its OnCreate sees where it is.
    if (position) placed.transform.SetPosition(*position);
    if (rotation) placed.transform.SetRotation(*rotation);
    // Inside an open batch (a scene being built) the copy joins it, so that what the builder
    // made earlier gets its OnCreate before the copy is enabled.
    const bool ownBatch = !rt.InBatch();
    if (ownBatch) rt.BeginBatch();
    RegisterTree(placed, rt);
    if (ownBatch) rt.EndBatch();
    return placed;
}

}  // namespace

SceneObject& Instantiate(const SceneObject& source, SceneObject* parent) {
    return InstantiateAt(source, parent, nullptr, nullptr);
}

SceneObject& Instantiate(const SceneObject& source, const glm::vec3& position,
                         const glm::quat& rotation, SceneObject* parent) {
    return InstantiateAt(source, parent, &position, &rotation);
}

void Destroy(SceneObject& object) {
    assert(!object.IsTemplate() && "Destroy: templates are removed with Templates::Remove");
    Runtime::Get().ScheduleDestroy(object, 0.0);
}
void Destroy(Component& component) {
    Runtime::Get().ScheduleDestroy(component, 0.0);
}
void Destroy(SceneObject& object, double seconds) {
    assert(!object.IsTemplate() && "Destroy: templates are removed with Templates::Remove");
    Runtime::Get().ScheduleDestroy(object, seconds);
}
void DestroyNow(SceneObject& object) {
    Runtime::Get().DestroyNow(object);
}
void DestroyNow(Component& component) {
    Runtime::Get().DestroyNow(component);
}

void KeepAcrossSceneLoads(SceneObject& object) {
    // Only whole trees change scene, so passing a child takes its root and all its siblings along.
    SceneObject& root = object.Root();
    assert(!root.IsTemplate() && "KeepAcrossSceneLoads: a template is not in a scene");
    Runtime& rt = Runtime::Get();
    if (root.GetScene() == &rt.KeptScene()) return;
    // The tree is owned by this local between the two scenes; AdoptRoot then sets the new scene on
    // it.
    std::unique_ptr<SceneObject> owned = SceneAccess::ReleaseRoot(*root.GetScene(), root);
    SceneAccess::AdoptRoot(rt.KeptScene(), std::move(owned));
}

std::vector<Component*> detail::AllLiveComponents() {
    return Runtime::Get().LiveComponents();
}

namespace {
SceneObject* FindIn(const std::vector<std::unique_ptr<SceneObject>>& list, std::string_view name) {
    for (auto& o : list) {
        // An inactive object hides its whole subtree from the search. Otherwise the first match in
        // depth-first order wins: with roots A and X, where A has an active child also named X,
        // the child is returned.
        if (!o->ActiveInHierarchy()) continue;
        if (o->name == name) return o.get();
        if (SceneObject* f = FindIn(o->Children(), name)) return f;
    }
    return nullptr;
}
}  // namespace

SceneObject* FindObject(std::string_view name) {
    Runtime& rt = Runtime::Get();
    // The current scene is searched first, so its object wins over a kept one of the same name.
    if (SceneObject* o = FindIn(rt.CurrentScene().Roots(), name)) return o;
    return FindIn(rt.KeptScene().Roots(), name);
}

}  // namespace Engine
