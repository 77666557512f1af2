// The event bus: delivery order, handler identity, the list a raise walks, nested raises,
// destroyed listeners and failing handlers.

#include "core/events/event_manager.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/platform/application.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/scene_object.h"

using Corvane::Core::Runtime::EventManager::EventDelegate;
using Corvane::Core::Runtime::EventManager::EventManager;
using Corvane::Core::Runtime::EventManager::GameEvent;
using Journal = std::vector<std::string>;

namespace {

// Each test raises its own event classes: the bus lives for the whole process, so classes
// shared between tests would see each other's listeners.
struct OrderEvent : GameEvent {};
struct TwiceEvent : GameEvent {};
struct LastEvent : GameEvent {};
struct BaseOnlyEvent : GameEvent {};
struct SelfRemovalEvent : GameEvent {};
struct LateJoinEvent : GameEvent {};
struct OuterEvent : GameEvent {};
struct InnerEvent : GameEvent {};
struct DestroyedEvent : GameEvent {};
struct FailingEvent : GameEvent {};
struct RebornEvent : GameEvent {};
struct UnrelatedEvent : GameEvent {};

// A listener that is not an engine object: identified by its address, and it unsubscribes
// itself before it goes.
struct Listener {
    Listener(Journal* j, std::string n) : journal(j), name(std::move(n)) {}
    Journal* journal;
    std::string name;
    std::function<void()> onCall;

    template <class T>
    void On(const T&) {
        journal->push_back(name);
        if (onCall) onCall();
    }
    void Other(const OrderEvent&) { journal->push_back(name + ".Other"); }
};

// A listener component: identified by its instance id, skipped once destroyed.
struct ListenerComponent : Engine::Cloneable<ListenerComponent> {
    Journal* journal = nullptr;
    void OnDestroyedEvent(const DestroyedEvent&) { journal->push_back(GetSceneObject().name); }
    void OnReborn(const RebornEvent&) { journal->push_back(GetSceneObject().name); }
};

template <class T>
EventDelegate<T> Handler(Listener& l) {
    return EventDelegate<T>(&l, &Listener::On<T>);
}

EventManager& Bus() {
    return EventManager::Instance();
}

}  // namespace

TEST(EventManager, InstanceIsOneObjectForTheWholeProcess) {
    EXPECT_EQ(&EventManager::Instance(), &EventManager::Instance());
}

TEST(EventManager, ListenersAreCalledInSubscriptionOrderOncePerRaise) {
    Journal j;
    Listener b{&j, "b"}, a{&j, "a"};
    Bus().AddListener(Handler<OrderEvent>(b));
    Bus().AddListener(Handler<OrderEvent>(a));
    Bus().AddListener(
        EventDelegate<OrderEvent>(&a, &Listener::Other));  // same object, other method
    OrderEvent e;
    Bus().Raise(e);
    Bus().Raise(e);
    EXPECT_EQ(j, (Journal{"b", "a", "a.Other", "b", "a", "a.Other"}));
    Bus().RemoveListener(Handler<OrderEvent>(b));
    Bus().RemoveListener(Handler<OrderEvent>(a));
    Bus().RemoveListener(EventDelegate<OrderEvent>(&a, &Listener::Other));
}

TEST(EventManager, AHandlerBuiltAgainFromTheSameObjectAndMethodIsTheSameHandler) {
    Journal j;
    Listener a{&j, "a"};
    EXPECT_TRUE(Handler<TwiceEvent>(a) == Handler<TwiceEvent>(a));
    Bus().AddListener(Handler<TwiceEvent>(a));
    Bus().AddListener(Handler<TwiceEvent>(a));  // ignored
    Bus().Raise(TwiceEvent{});
    EXPECT_EQ(j, (Journal{"a"}));
    EXPECT_EQ(Bus().ListenerCount<TwiceEvent>(), 1u);

    Bus().RemoveListener(Handler<TwiceEvent>(a));  // one unsubscription removes it
    Bus().RemoveListener(Handler<TwiceEvent>(a));  // not subscribed: ignored
    j.clear();
    Bus().Raise(TwiceEvent{});
    EXPECT_TRUE(j.empty());
}

TEST(EventManager, RemovingTheLastHandlerRemovesTheClassEntry) {
    Journal j;
    Listener a{&j, "a"}, b{&j, "b"};
    Bus().AddListener(Handler<LastEvent>(a));
    Bus().AddListener(Handler<LastEvent>(b));
    Bus().RemoveListener(Handler<LastEvent>(a));
    EXPECT_TRUE(Bus().HasEntry<LastEvent>());
    Bus().RemoveListener(Handler<LastEvent>(b));
    EXPECT_FALSE(Bus().HasEntry<LastEvent>());
    Bus().Raise(LastEvent{});
    EXPECT_TRUE(j.empty());
}

TEST(EventManager, OnlyHandlersOfTheExactRuntimeClassAreCalled) {
    struct Derived : BaseOnlyEvent {};
    Journal j;
    Listener base{&j, "GameEvent"}, mid{&j, "BaseOnlyEvent"};
    Bus().AddListener(Handler<GameEvent>(base));
    Bus().AddListener(Handler<BaseOnlyEvent>(mid));
    Derived d;
    Bus().Raise(d);
    Bus().Raise(UnrelatedEvent{});
    EXPECT_TRUE(j.empty());
    GameEvent& asBase = d;
    Bus().Raise(asBase);  // still a Derived at run time
    EXPECT_TRUE(j.empty());
    Bus().Raise(BaseOnlyEvent{});
    EXPECT_EQ(j, (Journal{"BaseOnlyEvent"}));
    Bus().RemoveListener(Handler<GameEvent>(base));
    Bus().RemoveListener(Handler<BaseOnlyEvent>(mid));
}

TEST(EventManager, ARaiseWalksTheListAsItWasWhenItBegan) {
    Journal j;
    // A handler that unsubscribes itself is still followed by the rest of this raise, and is
    // not called by the next one.
    Listener a{&j, "a"}, self{&j, "self"}, c{&j, "c"};
    self.onCall = [&] { Bus().RemoveListener(Handler<SelfRemovalEvent>(self)); };
    for (Listener* l : {&a, &self, &c}) Bus().AddListener(Handler<SelfRemovalEvent>(*l));
    Bus().Raise(SelfRemovalEvent{});
    EXPECT_EQ(j, (Journal{"a", "self", "c"}));
    j.clear();
    Bus().Raise(SelfRemovalEvent{});
    EXPECT_EQ(j, (Journal{"a", "c"}));
    for (Listener* l : {&a, &c}) Bus().RemoveListener(Handler<SelfRemovalEvent>(*l));

    // A handler that subscribes another one, or removes a later one: this raise goes on with
    // the list it began with; the next raise sees the change.
    j.clear();
    Listener joiner{&j, "joiner"}, removed{&j, "removed"}, late{&j, "late"};
    joiner.onCall = [&] {
        Bus().AddListener(Handler<LateJoinEvent>(late));
        Bus().RemoveListener(Handler<LateJoinEvent>(removed));
    };
    Bus().AddListener(Handler<LateJoinEvent>(joiner));
    Bus().AddListener(Handler<LateJoinEvent>(removed));
    Bus().Raise(LateJoinEvent{});
    EXPECT_EQ(j, (Journal{"joiner", "removed"}));
    j.clear();
    joiner.onCall = nullptr;
    Bus().Raise(LateJoinEvent{});
    EXPECT_EQ(j, (Journal{"joiner", "late"}));
    for (Listener* l : {&joiner, &late}) Bus().RemoveListener(Handler<LateJoinEvent>(*l));
}

TEST(EventManager, ANestedRaiseRunsToItsEndBeforeTheOuterGoesOn) {
    Journal j;
    Listener outer1{&j, "outer1"}, outer2{&j, "outer2"}, inner1{&j, "inner1"}, inner2{&j, "inner2"};
    outer1.onCall = [&] { Bus().Raise(InnerEvent{}); };
    Bus().AddListener(Handler<OuterEvent>(outer1));
    Bus().AddListener(Handler<OuterEvent>(outer2));
    Bus().AddListener(Handler<InnerEvent>(inner1));
    Bus().AddListener(Handler<InnerEvent>(inner2));
    Bus().Raise(OuterEvent{});
    EXPECT_EQ(j, (Journal{"outer1", "inner1", "inner2", "outer2"}));
    Bus().RemoveListener(Handler<OuterEvent>(outer1));
    Bus().RemoveListener(Handler<OuterEvent>(outer2));
    Bus().RemoveListener(Handler<InnerEvent>(inner1));
    Bus().RemoveListener(Handler<InnerEvent>(inner2));
}

TEST(EventManager, HandlersOfDestroyedEngineObjectsAreSkipped) {
    Engine::Application app;
    Journal j;
    auto make = [&](const char* name) -> ListenerComponent& {
        auto& c = Engine::SceneObject::Create(name).AddComponent<ListenerComponent>();
        c.journal = &j;
        Bus().AddListener(&c, &ListenerComponent::OnDestroyedEvent);
        return c;
    };
    ListenerComponent& gone = make("gone");
    ListenerComponent& leaving = make("leaving");
    make("stays");

    Engine::Destroy(leaving.GetSceneObject());
    Engine::DestroyNow(gone.GetSceneObject());
    Bus().Raise(DestroyedEvent{});
    EXPECT_EQ(j, (Journal{"leaving", "stays"})) << "alive until the end of the frame";
    app.Frame();
    j.clear();
    Bus().Raise(DestroyedEvent{});
    EXPECT_EQ(j, (Journal{"stays"}));
    // Subscribing again drops the dead handlers for good.
    Bus().AddListener(&make("new"), &ListenerComponent::OnDestroyedEvent);
    EXPECT_EQ(Bus().ListenerCount<DestroyedEvent>(), 2u);
}

TEST(EventManager, AListenerBornWhereADestroyedOneLivedIsANewListener) {
    // Identity is the instance id, never reused: a component allocated at a freed listener's
    // address (the allocator hands the same block back) is not mistaken for the dead one.
    Engine::Application app;
    Journal j;
    auto& object = Engine::SceneObject::Create("host");
    auto* old = &object.AddComponent<ListenerComponent>();
    old->journal = &j;
    Bus().AddListener(old, &ListenerComponent::OnReborn);
    Engine::DestroyNow(*old);
    auto* reborn = &object.AddComponent<ListenerComponent>();
    reborn->journal = &j;
    Bus().AddListener(reborn, &ListenerComponent::OnReborn);
    Bus().Raise(RebornEvent{});
    EXPECT_EQ(j, (Journal{"host"}));
    Bus().RemoveListener(reborn, &ListenerComponent::OnReborn);
}

TEST(EventManager, AFailingHandlerEndsTheRaiseAndTheFailureReachesTheRaiser) {
    Journal j;
    Listener a{&j, "a"}, failing{&j, "failing"}, c{&j, "c"};
    failing.onCall = [] { throw std::runtime_error("handler failed"); };
    Bus().AddListener(Handler<FailingEvent>(a));
    Bus().AddListener(Handler<FailingEvent>(failing));
    Bus().AddListener(Handler<FailingEvent>(c));
    EXPECT_THROW(Bus().Raise(FailingEvent{}), std::runtime_error);
    EXPECT_EQ(j, (Journal{"a", "failing"}));

    failing.onCall = nullptr;
    j.clear();
    Bus().Raise(FailingEvent{});
    EXPECT_EQ(j, (Journal{"a", "failing", "c"})) << "the bus is intact afterwards";
    for (Listener* l : {&a, &failing, &c}) Bus().RemoveListener(Handler<FailingEvent>(*l));
}
