// Each per-frame hook has a pass that lists only the components whose class has that hook: what
// runs, and in what order, must be what a pass over every component would run — inherited
// hooks, an override that also calls the empty base, hooks of clones, several execution
// orders spread over different passes, a component made mid-frame, and a hook that destroys
// its own object.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/application.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/scene_object.h"

using namespace Engine;

namespace {

std::vector<std::string>* g_calls = nullptr;

struct UpdatesOnly : Cloneable<UpdatesOnly, Behaviour> {
    void OnUpdate() override { g_calls->push_back("update"); }
};
// Inherits its update; adds a late update of its own.
struct Inherits : Cloneable<Inherits, UpdatesOnly> {
    void OnLateUpdate() override { g_calls->push_back("late"); }
};
struct Nothing : Cloneable<Nothing, Behaviour> {};
struct SelfDestroying : Cloneable<SelfDestroying, Behaviour> {
    void OnUpdate() override {
        g_calls->push_back("bye");
        DestroyNow(GetSceneObject());
    }
};
// Its update ends in the base's empty one: it still has an update of its own.
struct CallsTheBase : Cloneable<CallsTheBase, Behaviour> {
    void OnUpdate() override {
        g_calls->push_back("base too");
        Behaviour::OnUpdate();
    }
};

TEST(FrameHooks, OnlyComponentsWithAHookAreInItsPassAndNothingThatRunsChanges) {
    std::vector<std::string> calls;
    g_calls = &calls;
    Application app;
    auto& a = SceneObject::Create("A");
    a.AddComponent<Nothing>();
    a.AddComponent<Inherits>();
    SceneObject::Create("B").AddComponent<SelfDestroying>();
    SceneObject::Create("C").AddComponent<CallsTheBase>();
    app.RunFrames(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"update", "bye", "base too", "late", "update",
                                               "base too", "late", "update", "base too", "late"}));

    // A copy runs what its class has.
    calls.clear();
    Instantiate(a);
    app.RunFrames(2);  // the copy starts in the first of them
    EXPECT_EQ(calls, (std::vector<std::string>{"update", "base too", "update", "late", "late",
                                               "update", "base too", "update", "late", "late"}));

    // Disabled, then enabled again: skipped meanwhile, back afterwards.
    calls.clear();
    auto* inherits = a.GetComponent<Inherits>();
    inherits->SetEnabled(false);
    app.RunFrames(1);
    inherits->SetEnabled(true);
    app.RunFrames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"base too", "update", "late", "update", "base too",
                                               "update", "late", "late"}));
    g_calls = nullptr;
}

TEST(FrameHooks, TheClassesHooksAreKnownFromItsDeclarations) {
    struct Case {
        const char* name;
        std::uint8_t hooks;
        std::uint8_t expected;
    };
    Application app;
    const Case cases[] = {
        {"none", Nothing{}.FrameHooks(), 0},
        {"update", UpdatesOnly{}.FrameHooks(), Component::kUpdateHook},
        {"inherited update, own late update", Inherits{}.FrameHooks(),
         Component::kUpdateHook | Component::kLateUpdateHook},
        {"override calling the base", CallsTheBase{}.FrameHooks(), Component::kUpdateHook},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.hooks, c.expected);
    }
}

// Several execution orders, each class in some passes only: every pass still goes by
// execution order, then creation order, and one made during an update joins them all from the
// next frame at its place.
std::vector<std::string>* g_journal = nullptr;

template <int Order>
struct Updating : Cloneable<Updating<Order>, Behaviour> {
    int ExecutionOrder() const override { return Order; }
    void OnUpdate() override { g_journal->push_back("u" + std::to_string(Order)); }
};
template <int Order>
struct LateUpdating : Cloneable<LateUpdating<Order>, Behaviour> {
    int ExecutionOrder() const override { return Order; }
    void OnLateUpdate() override { g_journal->push_back("l" + std::to_string(Order)); }
};
template <int Order>
struct Both : Cloneable<Both<Order>, Behaviour> {
    int ExecutionOrder() const override { return Order; }
    void OnUpdate() override {
        g_journal->push_back("U" + std::to_string(Order));
        if (spawn) {
            spawn = false;
            SceneObject::Create("Late").AddComponent<Both<-3>>();
        }
    }
    void OnLateUpdate() override { g_journal->push_back("L" + std::to_string(Order)); }
    bool spawn = false;
};

TEST(FrameHooks, EachPassGoesByExecutionOrderThenCreationOrder) {
    std::vector<std::string> journal;
    g_journal = &journal;
    Application app;
    auto& o = SceneObject::Create("O");
    o.AddComponent<LateUpdating<5>>();
    o.AddComponent<Both<5>>().spawn = true;
    o.AddComponent<Updating<-2>>();
    o.AddComponent<Nothing>();
    o.AddComponent<LateUpdating<-2>>();
    o.AddComponent<Updating<5>>();
    o.AddComponent<Both<0>>();
    app.Frame();
    EXPECT_EQ(journal,
              (std::vector<std::string>{"u-2", "U0", "U5", "u5", "l-2", "L0", "l5", "L5"}));
    journal.clear();
    app.Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"U-3", "u-2", "U0", "U5", "u5", "L-3", "l-2", "L0",
                                                 "l5", "L5"}));
    g_journal = nullptr;
}

}  // namespace
