// The frame passes skip a component once its class is known to leave a hook empty: what runs
// must not change — inherited hooks, hooks of clones, and a hook that destroys its own object.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/application.h"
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

TEST(FrameHooks, SkippingEmptyHooksChangesNothingThatRuns) {
    std::vector<std::string> calls;
    g_calls = &calls;
    Application app;
    auto& a = SceneObject::Create("A");
    a.AddComponent<Nothing>();
    a.AddComponent<Inherits>();
    SceneObject::Create("B").AddComponent<SelfDestroying>();
    app.RunFrames(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"update", "bye", "late", "update", "late", "update",
                                               "late"}));

    // A copy made after its original was learnt still runs what its class has.
    calls.clear();
    Instantiate(a);
    app.RunFrames(2);  // the copy starts in the first of them
    EXPECT_EQ(calls, (std::vector<std::string>{"update", "update", "late", "late", "update",
                                               "update", "late", "late"}));

    // Disabled, then enabled again: skipped meanwhile, back afterwards.
    calls.clear();
    auto* inherits = a.GetComponent<Inherits>();
    inherits->SetEnabled(false);
    app.RunFrames(1);
    inherits->SetEnabled(true);
    app.RunFrames(1);
    EXPECT_EQ(calls,
              (std::vector<std::string>{"update", "late", "update", "update", "late", "late"}));
    g_calls = nullptr;
}

}  // namespace
