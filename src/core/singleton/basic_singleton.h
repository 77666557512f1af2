#pragma once
// BasicSingleton<T, Base>: the one-live-instance rule shared by Singleton<T> and
// SerializedSingleton<T>, which differ only in their component base.
//
// A copy of T that comes to life (OnCreate, sealed here: Init is the derived classes' hook)
// removes itself at the end of the frame if another live copy exists; otherwise the lookup
// registers an instance and Init runs once, on it. The lookup keeps a registered instance,
// else takes the first live copy (removing the others at once, with a warning), else makes
// one from the object template the class's SingletonAttribute names.
//
// "Live" skips copies already scheduled for destruction, so two copies placed in one scene
// leave exactly one. Removing a surplus copy never takes the instance with it.

#include <string_view>
#include <vector>

#include "core/singleton/singleton_attribute.h"
#include "core/singleton/singleton_log.h"
#include "core/utils/type_name.h"
#include "engine/log/log.h"
#include "engine/scene/component.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/templates.h"

namespace Corvane::Core::Runtime::Singleton {

template <class T, class Base>
class BasicSingleton : public Engine::Cloneable<T, Base> {
public:
    // The registered instance, or nullptr. Reading never searches and never creates; an
    // instance whose scene object was destroyed reads as nullptr.
    static T* Instance() { return instance_.Get(); }

    // The deriving class's initialisation, run once on the registered copy right after it is
    // registered.
    virtual void Init() = 0;

    void OnCreate() final;

    // The name the log lines use: T::kFullName if the class states one, else its dotted
    // namespace-qualified name.
    static std::string_view FullName() {
        if constexpr (HasFullName<T>) {
            return T::kFullName;
        } else {
            return Utils::FullTypeName<T>();
        }
    }

protected:
    BasicSingleton() = default;
    // A copy made from a template is a new copy: it has not come to life nor been initialised.
    BasicSingleton(const BasicSingleton& other) : Engine::Cloneable<T, Base>(other) {}

private:
    static void GetInstance(const T& caller);
    static void CreateFromTemplate();
    static std::vector<T*> LiveCopies();
    static bool IsLive(const T& copy);
    static void RemoveAtFrameEnd(T& copy);
    static void RemoveNow(T& copy, const T& kept, const T& caller);
    static void Register(T& copy);
    static BasicSingleton& Of(T& copy) { return static_cast<BasicSingleton&>(copy); }
    void InitOnce();

    inline static Engine::Ref<T> instance_;
    inline static bool creatingFromTemplate_ = false;

    bool hookRan_ = false;      // OnCreate began on this copy
    bool initialised_ = false;  // Init ran on this copy
    bool surplus_ = false;      // this copy removes itself; it no longer counts
};

template <class T, class Base>
void BasicSingleton<T, Base>::OnCreate() {
    hookRan_ = true;
    T& self = static_cast<T&>(*this);
    bool another = false;
    for (T* c : LiveCopies()) another = another || c != &self;
    if (another) {
        RemoveAtFrameEnd(self);
        GetInstance(self);
        return;
    }
    GetInstance(self);
    T* kept = instance_.Get();
    if (kept == &self) {
        InitOnce();
    } else if (kept) {
        // The registered instance is alive but was not found (disabled, or on an inactive
        // object): this copy is still the second one.
        RemoveAtFrameEnd(self);
    }
}

template <class T, class Base>
void BasicSingleton<T, Base>::GetInstance(const T& caller) {
    if (T* current = instance_.Get(); current && IsLive(*current)) return;

    std::vector<T*> found = LiveCopies();
    if (found.empty()) {
        CreateFromTemplate();
        return;
    }
    T& kept = *found.front();
    instance_ = &kept;
    if (found.size() > 1) {
        Engine::Log::Warning(detail::DuplicatesText(FullName()));
        // Handles, not pointers: removing one object may take a later one with it.
        std::vector<Engine::Ref<T>> others(found.begin() + 1, found.end());
        for (auto& other : others)
            if (T* o = other.Get()) RemoveNow(*o, kept, caller);
    }
    Register(kept);
}

template <class T, class Base>
void BasicSingleton<T, Base>::Register(T& copy) {
    instance_ = &copy;
    if constexpr (HasSingletonAttribute<T>) {
        if (T::kSingletonAttribute.IsDontDestroy)
            Engine::KeepAcrossSceneLoads(copy.GetSceneObject());
    }
    // A copy whose creation hook has not run yet (later in the same batch) is initialised by
    // that hook; one that came to life earlier unregistered is initialised now.
    if (Of(copy).hookRan_) Of(copy).InitOnce();
}

template <class T, class Base>
void BasicSingleton<T, Base>::CreateFromTemplate() {
    instance_ = nullptr;
    if constexpr (!HasSingletonAttribute<T>) {
        Engine::Log::Error(detail::NoAttributeText(FullName()));
    } else {
        const SingletonAttribute& attribute = T::kSingletonAttribute;
        if (attribute.Name.empty()) {
            Engine::Log::Error(detail::NoTemplateNameText(FullName()));
            return;
        }
        const Engine::SceneObject* objectTemplate = Engine::Templates::Find(attribute.Name);
        if (!objectTemplate) {
            Engine::Log::Error(detail::TemplateMissingText(FullName()));
            return;
        }
        // The copy's own creation hook runs inside Instantiate and normally registers and
        // initialises it. If the template's component is disabled that hook cannot find it
        // and would ask for the template again: it must not recurse.
        if (creatingFromTemplate_) return;
        creatingFromTemplate_ = true;
        struct Reset {
            ~Reset() { creatingFromTemplate_ = false; }
        } reset;
        Engine::SceneObject& made = Engine::Instantiate(*objectTemplate);
        T* component = made.GetComponent<T>();
        if (!component) {
            Engine::Log::Error(detail::TemplateWithoutComponentText(attribute.Name, FullName()));
            Engine::Destroy(made);
            return;
        }
        made.name = std::string(FullName());
        if (instance_.Get() != component) Register(*component);
    }
}

template <class T, class Base>
bool BasicSingleton<T, Base>::IsLive(const T& copy) {
    return !static_cast<const BasicSingleton&>(copy).surplus_ &&
           !copy.GetSceneObject().IsDestroyScheduled();
}

template <class T, class Base>
std::vector<T*> BasicSingleton<T, Base>::LiveCopies() {
    std::vector<T*> out = Engine::FindActive<T>();
    std::erase_if(out, [](T* c) { return !IsLive(*c); });
    return out;
}

template <class T, class Base>
void BasicSingleton<T, Base>::RemoveAtFrameEnd(T& copy) {
    Of(copy).surplus_ = true;
    // A copy sharing its scene object (or an ancestor of it) with a live copy goes alone, so
    // that removing the surplus never takes the instance with it.
    Engine::SceneObject& object = copy.GetSceneObject();
    for (T* other : LiveCopies()) {
        if (other->GetSceneObject().IsAtOrBelow(object)) {
            Engine::Destroy(copy);
            return;
        }
    }
    Engine::Destroy(object);
}

template <class T, class Base>
void BasicSingleton<T, Base>::RemoveNow(T& copy, const T& kept, const T& caller) {
    Of(copy).surplus_ = true;
    // Never free the instance, nor the copy whose creation hook is running right now.
    const Engine::SceneObject& object = copy.GetSceneObject();
    if (kept.GetSceneObject().IsAtOrBelow(object) || caller.GetSceneObject().IsAtOrBelow(object)) {
        Engine::DestroyNow(copy);
    } else {
        Engine::DestroyNow(copy.GetSceneObject());
    }
}

template <class T, class Base>
void BasicSingleton<T, Base>::InitOnce() {
    if (initialised_) return;
    initialised_ = true;
    Init();
}

}  // namespace Corvane::Core::Runtime::Singleton
