#pragma once
// SceneObject: a node of the scene graph — name, tag, layer, active flag, transform, children
// and components. It belongs to a loaded scene, or to no scene when it is a template (see
// templates.h): components of a template never receive hooks.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"

namespace Engine {

class Scene;

class SceneObject : public Object {
public:
    // Prefer SceneObject::Create / Templates::Create / Instantiate; the constructor makes a
    // detached object that nothing owns yet.
    explicit SceneObject(std::string name = "SceneObject");
    ~SceneObject() override;
    SceneObject(const SceneObject&) = delete;

    // A new object in the current scene (under parent when given); it comes to life at once.
    static SceneObject& Create(std::string name, SceneObject* parent = nullptr);
    // A child of this object, in this object's scene (or template).
    SceneObject& CreateChild(std::string name);

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    Transform transform{*this};

    bool CompareTag(std::string_view t) const { return tag == t; }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    // Runs OnEnable / OnDisable on the components whose activity changes; deactivation stops
    // the routines of every behaviour below.
    void SetActive(bool active);

    Scene* GetScene() const { return scene_; }
    bool IsTemplate() const { return scene_ == nullptr; }
    SceneObject* Parent() const { return parent_; }
    SceneObject& Root();
    // This object is `ancestor` or lies below it.
    bool IsAtOrBelow(const SceneObject& ancestor) const;
    const std::vector<std::unique_ptr<SceneObject>>& Children() const { return children_; }
    void SetParent(SceneObject* parent, bool keepWorld = true);
    // A descendant by path of names ("Body/Head"), or nullptr.
    SceneObject* FindChild(std::string_view path) const;

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        AttachComponent(std::move(c));
        return ref;
    }
    Component& AttachComponent(std::unique_ptr<Component> component);
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
    // Grows whenever a component is attached here or removed: a lookup kept from when it had
    // the same value still holds (CachedComponent).
    std::uint32_t ComponentsVersion() const { return componentsVersion_; }

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // Depth first, this object first; inactive objects only when includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_ && !IsTemplate()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& ch : children_)
            if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    // This object first, then its ancestors.
    template <class T>
    T* GetComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->parent_)
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }

    // Grows on every change that can move an object in a world: a watched transform's local
    // values, a parent, a scene, an object's end, a body or collider joining or leaving a
    // physics world. Physics compares it to skip its per-object placement checks while nothing
    // moved.
    static std::uint64_t PlacementGeneration() { return placementGeneration_; }
    static void NotePlacementChange() { ++placementGeneration_; }
    // Watched: physics keeps a record of where this object is, or of where something below it
    // is (a body, a collider, a rope end held on a stand-in anchor). Only moving a watched
    // object can move anything in a world, so moving any other (a camera, a screen panel, a
    // unit's picture) leaves the generation alone. Watching marks every ancestor too, and the
    // new parents of a watched object that moves; it is never cleared (an object that stopped
    // mattering costs a look, never a missed move).
    bool PlacementWatched() const { return placementWatched_; }
    void WatchPlacement() {
        for (SceneObject* o = this; o && !o->placementWatched_; o = o->parent_)
            o->placementWatched_ = true;
    }

    // Calls the named message handler of every component here; false when none answered.
    // With requireReceiver an unanswered message is logged as an error.
    bool SendMessage(std::string_view message, bool requireReceiver = true);

private:
    friend class Scene;
    friend class Runtime;
    friend struct SceneAccess;

    // Takes ownership of a detached tree as the last child (Instantiate's copies).
    void AdoptChild(std::unique_ptr<SceneObject> child);
    // Frees a component at once (DestroyNow runs the hooks first).
    void RemoveComponent(Component& component);

    bool ParentDestroyScheduled() const override {
        return parent_ && parent_->IsDestroyScheduled();
    }
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_ && !IsTemplate()) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (auto& ch : children_) ch->CollectInChildren<T>(out, includeInactive);
    }
    void SetSceneRecursive(Scene* scene);
    void RefreshActiveInHierarchy(std::vector<Component*>& becameActive,
                                  std::vector<Component*>& becameInactive);
    std::unique_ptr<SceneObject> DetachChild(SceneObject& child);
    // Being torn down, itself or through an ancestor.
    bool IsDying() const;

    static inline std::uint64_t placementGeneration_ = 0;

    std::uint32_t componentsVersion_ = 0;
    bool dying_ = false;
    bool placementWatched_ = false;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    // The owners of this object: they free it before they go.
    Scene* scene_ = nullptr;
    SceneObject* parent_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

inline Transform& Component::GetTransform() const {
    return GetSceneObject().transform;
}

inline bool Component::IsActiveAndEnabled() const {
    return owner_ && owner_->ActiveInHierarchy() && IsEnabled() && !life_.destroyed;
}

}  // namespace Engine
