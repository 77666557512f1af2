/*
 * Builds and rearranges the tree of scene objects, where a parent owns its children and components
 * through unique_ptr and a root is owned by its scene. A change of place first fixes the links
 * (parent_, scene_, the child list), and only then does RefreshActiveInHierarchy work out which
 * components gained or lost activity. SetActive and SetParent hand those two lists to the Runtime,
 * which runs the hooks, the losing side first. On a template scene_ is null, so flags and links
 * change there without a call to the Runtime.
 */
#include "engine/scene/scene_object.h"

#include <algorithm>
#include <cassert>

#include "engine/log/log.h"
#include "engine/scene/scene.h"
#include "internal/runtime.h"

namespace Engine {

SceneObject::SceneObject(std::string n) : name(std::move(n)) {}

SceneObject::~SceneObject() {
    NotePlacementChange();  // a rope end may have held it
    // Children first, then components: a component's destructor may still look at its object.
    children_.clear();
    components_.clear();
}

SceneObject& SceneObject::Create(std::string name, SceneObject* parent) {
    if (parent) return parent->CreateChild(std::move(name));
    auto obj = std::make_unique<SceneObject>(std::move(name));
    // Taken before the move: the unique_ptr changes hands, but the object keeps its address, so
    // the reference stays good.
    SceneObject& ref = *obj;
    Runtime::Get().CurrentScene().AdoptRoot(std::move(obj));
    return ref;
}

SceneObject& SceneObject::CreateChild(std::string childName) {
    auto obj = std::make_unique<SceneObject>(std::move(childName));
    SceneObject& ref = *obj;
    obj->parent_ = this;
    obj->scene_ = scene_;
    NotePlacementChange();
    // A new child has activeSelf_ true, so its effective activity is simply that of its parent and
    // needs no refresh.
    obj->activeInHierarchy_ = activeInHierarchy_;
    children_.push_back(std::move(obj));
    return ref;
}

SceneObject& SceneObject::Root() {
    SceneObject* o = this;
    while (o->parent_) o = o->parent_;
    return *o;
}

Component& SceneObject::AttachComponent(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.owner_ = this;
    components_.push_back(std::move(component));
    ++componentsVersion_;
    // Registration comes last, so the runtime receives a component that already has its owner and
    // its place in the list.
    if (scene_) Runtime::Get().Register(c);
    return c;
}

void SceneObject::AdoptChild(std::unique_ptr<SceneObject> child) {
    child->parent_ = this;
    child->SetSceneRecursive(scene_);
    // WatchPlacement stops at the first marked ancestor, which is right only while everything
    // above a watched object is marked too. A watched subtree joining here must therefore mark
    // this chain.
    if (child->placementWatched_) WatchPlacement();
    std::vector<Component*> on, off;
    children_.push_back(std::move(child));
    // Activity follows the new parent; hooks wait for the engine to register the tree.
    children_.back()->RefreshActiveInHierarchy(on, off);
}

void SceneObject::RemoveComponent(Component& component) {
    auto it = std::find_if(components_.begin(), components_.end(),
                           [&](auto& c) { return c.get() == &component; });
    // The list owns the component, so the erase frees it and the caller's reference is dead
    // afterwards.
    if (it != components_.end()) components_.erase(it);
    ++componentsVersion_;
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    std::vector<Component*> on, off;
    // Both lists stay empty when an ancestor is inactive: activeSelf_ turns true, but true &&
    // false is still false, so no hook runs until that ancestor is activated.
    RefreshActiveInHierarchy(on, off);
    if (!scene_) return;
    // Handles first: the disable hooks may destroy what is about to come to life.
    std::vector<Ref<Component>> onRefs(on.begin(), on.end());
    if (!off.empty()) Runtime::Get().Deactivated(off);
    if (!onRefs.empty()) Runtime::Get().ComeToLife(std::move(onRefs));
}

void SceneObject::RefreshActiveInHierarchy(std::vector<Component*>& becameActive,
                                           std::vector<Component*>& becameInactive) {
    // Reads the parent's cached flag, so parents must be refreshed before their children; the
    // recursion below goes top down for that reason. A child switched off by itself stays in
    // neither list when its parent comes back.
    bool now = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    if (now != activeInHierarchy_) {
        activeInHierarchy_ = now;
        auto& list = now ? becameActive : becameInactive;
        for (auto& c : components_) list.push_back(c.get());
    }
    for (auto& ch : children_) ch->RefreshActiveInHierarchy(becameActive, becameInactive);
}

void SceneObject::SetSceneRecursive(Scene* scene) {
    NotePlacementChange();
    scene_ = scene;
    for (auto& ch : children_) ch->SetSceneRecursive(scene);
}

std::unique_ptr<SceneObject> SceneObject::DetachChild(SceneObject& child) {
    auto it = std::find_if(children_.begin(), children_.end(),
                           [&](auto& c) { return c.get() == &child; });
    assert(it != children_.end());
    std::unique_ptr<SceneObject> owned = std::move(*it);
    children_.erase(it);
    // scene_ keeps its old value here; SetParent still reads it when the object becomes a root.
    owned->parent_ = nullptr;
    NotePlacementChange();
    return owned;
}

void SceneObject::SetParent(SceneObject* newParent, bool keepWorld) {
    if (newParent == parent_) return;
    for (SceneObject* p = newParent; p; p = p->parent_)
        assert(p != this && "SetParent: an object cannot become a child of its own descendant");
    assert((!newParent || (newParent->scene_ == nullptr) == (scene_ == nullptr)) &&
           "SetParent: templates and live objects cannot be mixed; Instantiate the template");

    // Read before the detach clears the parent link, so that they describe the old place.
    glm::vec3 worldPos = transform.Position();
    glm::quat worldRot = transform.Rotation();
    glm::vec3 worldScale = transform.LossyScale();

    // Holds the only ownership between the detach and the new owner's list; without it the object
    // would be freed in the middle of its own method.
    std::unique_ptr<SceneObject> owned;
    if (parent_) {
        owned = parent_->DetachChild(*this);
    } else if (scene_) {
        owned = scene_->ReleaseRoot(*this);
    } else {
        assert(false && "SetParent: a template root is owned by Templates and cannot move");
        return;
    }
    if (newParent) {
        parent_ = newParent;
        SetSceneRecursive(newParent->scene_);
        newParent->children_.push_back(std::move(owned));
        if (placementWatched_) newParent->WatchPlacement();
    } else {
        Scene* s = scene_;
        s->AdoptRoot(std::move(owned));
    }
    if (keepWorld) {
        transform.SetPosition(worldPos);
        transform.SetRotation(worldRot);
        glm::vec3 parentScale = newParent ? newParent->transform.LossyScale() : glm::vec3(1.0f);
        // A world scale of 2 under a parent scale of 4 gives a local 0.5. Where the parent's axis
        // is 0, the world value itself becomes the local one, which avoids a division by zero.
        auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : a; };
        transform.SetLocalScale({safeDiv(worldScale.x, parentScale.x),
                                 safeDiv(worldScale.y, parentScale.y),
                                 safeDiv(worldScale.z, parentScale.z)});
    }
    std::vector<Component*> on, off;
    // Moving between two active parents leaves both lists empty, so OnDisable and OnEnable don't
    // run for a mere change of parent.
    RefreshActiveInHierarchy(on, off);
    if (scene_) {
        std::vector<Ref<Component>> onRefs(on.begin(), on.end());
        if (!off.empty()) Runtime::Get().Deactivated(off);
        if (!onRefs.empty()) Runtime::Get().ComeToLife(std::move(onRefs));
    }
}

bool SceneObject::IsAtOrBelow(const SceneObject& ancestor) const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (o == &ancestor) return true;
    return false;
}

bool SceneObject::IsDying() const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (o->dying_) return true;
    return false;
}

// "Body/Head" first looks for "Body" among the direct children, then for "Head" below it. The
// first sibling with a matching name is taken without backtracking: if a second "Body" holds the
// "Head", the result is nullptr. An empty path gives this object itself, and inactive children are
// found too.
SceneObject* SceneObject::FindChild(std::string_view path) const {
    const SceneObject* cur = this;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const SceneObject* next = nullptr;
        for (auto& c : cur->children_)
            if (c->name == part) {
                next = c.get();
                break;
            }
        if (!next) return nullptr;
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<SceneObject*>(cur);
}

bool SceneObject::SendMessage(std::string_view message, bool requireReceiver) {
    bool answered = false;
    // Handles rather than a walk over components_: a handler may destroy or attach components,
    // which would upset the iteration. Destroyed ones are skipped, and ones attached meanwhile
    // don't get this message.
    std::vector<Ref<Component>> refs;
    for (auto& c : components_) refs.emplace_back(c.get());
    for (auto& r : refs)
        if (Component* c = r.Get()) answered = c->ReceiveMessage(message) || answered;
    if (!answered && requireReceiver)
        Log::Error("SendMessage " + std::string(message) + " has no receiver!");
    return answered;
}

}  // namespace Engine
