#pragma once
// Component: a piece of behaviour or data on a scene object. Every lifecycle hook is virtual and
// empty; the engine calls them in the order written down in engine/platform/application.h.
//
// Components are copied when a template is instantiated: each class clones itself through its
// copy constructor (derive through Cloneable<Derived, Base>), and Refs inside it are remapped
// to the copy's own objects.

#include <cassert>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/scene/object.h"

namespace Engine {

class SceneObject;
class Transform;
class Collider;
class Routine;
class RoutineHandle;
struct RoutineState;

class Component : public Object {
public:
    Component() = default;
    Component(const Component& other);
    ~Component() override;

    // Inline (GetTransform in scene_object.h): game code asks them many times a frame.
    SceneObject& GetSceneObject() const {
        assert(owner_ && "component is not attached to a scene object yet");
        return *owner_;
    }
    inline Transform& GetTransform() const;
    // True when the component takes part in the frame: on an active object, and enabled if
    // it is a Behaviour. Defined inline in scene_object.h, which every caller includes: cameras,
    // canvases and frame passes ask it of many components every frame.
    inline bool IsActiveAndEnabled() const;
    // A plain component is always enabled; a Behaviour can be switched off. A field, not a
    // virtual call: every frame pass asks it of every component it visits.
    bool IsEnabled() const { return enabled_; }

    virtual std::unique_ptr<Component> Clone() const = 0;
    // Lower runs earlier in every pass; ties go by creation order.
    virtual int ExecutionOrder() const { return 0; }

    // The hooks that run every frame (or every fixed step). Each has a pass of its own that
    // lists only the components whose class has that hook: most components have no per-frame
    // work, and the passes never look at them.
    enum FrameHook : std::uint8_t {
        kFixedStepHook = 1,
        kUpdateHook = 2,
        kLateUpdateHook = 4,
        kDrawDebugHook = 8,
        kAllFrameHooks = 15
    };
    // The per-frame hooks the class has, read once when the component joins a loaded scene.
    // Cloneable states them from the class's own declarations; a class that clones itself
    // some other way takes part in every pass.
    virtual std::uint8_t FrameHooks() const { return kAllFrameHooks; }

    // Lifecycle hooks. Overrides are public (Cloneable reads the per-frame ones).
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnFixedStep() {}
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerContact(Collider& /*other*/) {}
    virtual void OnAppPause(bool /*paused*/) {}
    virtual void OnAppQuit() {}
    virtual void OnDrawDebug() {}
    virtual void OnEdited() {}

    // Named messages (SendMessage): a class registers the handlers it answers to, usually in
    // its constructor, as member functions so that copies answer on themselves.
    template <class Derived>
    void RegisterMessage(std::string name, void (Derived::*method)()) {
        messageHandlers_.push_back(
            {std::move(name), [method](Component& c) { (static_cast<Derived&>(c).*method)(); }});
    }
    // Runs this component's handler for the message; false if it has none.
    bool ReceiveMessage(std::string_view name);

protected:
    // For a class whose OnUpdate has nothing to do in some states: while idle, the update pass
    // goes by the component without calling it. The class keeps it true exactly while its
    // OnUpdate would return at once, so a frame with the call and one without are the same.
    void SetUpdateIdle(bool idle) { updateIdle_ = idle; }

private:
    friend class SceneObject;
    friend class Runtime;
    friend class Behaviour;
    friend struct LifeAccess;
    // The runtime's bookkeeping of the hooks this component had.
    struct LifeState {
        std::uint64_t creationSeq = 0;
        bool registered = false;     // known to the runtime (its object is in a loaded scene)
        bool created = false;        // OnCreate ran
        bool enabledCalled = false;  // OnEnable ran without a matching OnDisable yet
        bool started = false;        // OnStart ran
        bool dying = false;          // its teardown began: further destruction requests are ignored
        bool destroyed = false;      // OnDestroy ran
    };
    LifeState& Life() { return life_; }
    const LifeState& Life() const { return life_; }

    // A component goes with its object.
    bool ParentDestroyScheduled() const override;
    SceneObject* owner_ = nullptr;  // owns this component
    LifeState life_;
    // Behaviour's `enabled`, kept here so IsEnabled needs no virtual call; only Behaviour
    // changes it.
    bool enabled_ = true;
    // Set by Behaviour's constructors: teardown stops a Behaviour's routines, and asks this
    // of every component it takes down rather than casting each.
    bool isBehaviour_ = false;
    bool updateIdle_ = false;
    struct MessageHandler {
        std::string name;
        std::function<void(Component&)> call;
    };
    std::vector<MessageHandler> messageHandlers_;
};

// Base for components with hook calls worth switching off: `enabled`, on unless a builder or
// the game turns it off.
class Behaviour : public Component {
public:
    Behaviour() { isBehaviour_ = true; }
    Behaviour(const Behaviour& other);
    ~Behaviour() override;

    bool Enabled() const { return IsEnabled(); }
    // Runs OnEnable / OnDisable at once when the object is active.
    void SetEnabled(bool enabled);

    // Timed sequences owned by this component: they stop when its object is destroyed or
    // deactivated (not when only the component is disabled). Defined in engine/routine.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

private:
    friend class RoutineScheduler;
    std::vector<std::weak_ptr<RoutineState>> routines_;
};

// Copy-based cloning for a concrete component class: `class Army : public Cloneable<Army> {}`.
// It also states which per-frame hooks the class has.
template <class Derived, class Base = Behaviour>
class Cloneable : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
    std::uint8_t FrameHooks() const override {
        return (Declares<decltype(&Derived::OnFixedStep)>() ? Component::kFixedStepHook : 0) |
               (Declares<decltype(&Derived::OnUpdate)>() ? Component::kUpdateHook : 0) |
               (Declares<decltype(&Derived::OnLateUpdate)>() ? Component::kLateUpdateHook : 0) |
               (Declares<decltype(&Derived::OnDrawDebug)>() ? Component::kDrawDebugHook : 0);
    }

private:
    // `&Derived::OnUpdate` is a pointer to a member of the class whose declaration name lookup
    // finds: of Component exactly when no class from Component down to Derived declares the
    // hook again. Plain standard C++, decided when the class is compiled — no comparing of
    // member-function pointer values (which virtual functions leave unspecified), and no
    // learning from a first call (an override that calls the empty base would look empty).
    template <class MemberPointer>
    static constexpr bool Declares() {
        return !std::is_same_v<MemberPointer, void (Component::*)()>;
    }
};

}  // namespace Engine
