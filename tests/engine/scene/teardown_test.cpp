// Tearing down: what hooks may do while objects are being destroyed or a scene unloads, and
// that every hook still runs exactly once and nothing is freed under a running hook.

#include <gtest/gtest.h>

#include <functional>

#include "engine/platform/application.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene.h"
#include "engine/scene/templates.h"
#include "support/recorder.h"

using namespace Engine;
using TestSupport::Journal;
using TestSupport::Only;
using TestSupport::Recorder;

namespace {

// How an OnDestroy hook makes its death effect.
struct Spawn {
    const char* what;
    // Returns the new object so that the test can attach a Recorder and keep a handle to it.
    std::function<SceneObject&(SceneObject& dying)> make;
};

const std::vector<Spawn>& Spawns() {
    // The lambdas spell out SceneObject& as their result, since a deduced type would drop the
    // reference. The template case dereferences what Find returns, so a test must create
    // FxTemplate before it uses this list.
    static const std::vector<Spawn> spawns = {
        {"a new root", [](SceneObject&) -> SceneObject& { return SceneObject::Create("Fx"); }},
        {"a copy of a template",
         [](SceneObject&) -> SceneObject& { return Instantiate(*Templates::Find("FxTemplate")); }},
        {"a child of the dying object",
         [](SceneObject& dying) -> SceneObject& { return dying.CreateChild("Fx"); }},
    };
    return spawns;
}

}  // namespace

TEST(Teardown, ObjectsMadeWhileASceneUnloadsAreTornDownWithTheirHooks) {
    for (const Spawn& spawn : Spawns()) {
        SCOPED_TRACE(spawn.what);
        Journal j;
        Application app;
        Templates::Create("FxTemplate");
        auto& unit = SceneObject::Create("Unit").AddComponent<Recorder>(&j, "unit");
        Ref<SceneObject> fx;
        // Runs inside the unload. The new object comes to life at once, so the unload has to pick
        // up an object that did not exist when it began.
        unit.onDestroy = [&](Recorder& self) {
            SceneObject& made = spawn.make(self.GetSceneObject());
            made.AddComponent<Recorder>(&j, "fx");
            fx = Ref<SceneObject>(made);
        };
        app.Frame();
        j.clear();
        // The builder is empty, so any root found afterwards would be a leftover of the old scene.
        Scenes::Load("Next", [](Scene&) {});
        EXPECT_EQ(j, (Journal{"unit.OnDisable", "unit.OnDestroy", "fx.OnCreate", "fx.OnEnable",
                              "fx.OnDisable", "fx.OnDestroy"}));
        EXPECT_FALSE(fx);
        EXPECT_TRUE(Scenes::Current().Roots().empty());
        app.Frame();
        EXPECT_EQ(j.size(), 6u) << "nothing of the old scene runs in the new one";
    }
}

// The same when the application shuts down: a kept object's OnDestroy that makes an object.
TEST(Teardown, ObjectsMadeWhileTheApplicationClosesAreTornDownWithTheirHooks) {
    Journal j;
    {
        // The application closes at the end of this block. The journal is declared outside it
        // because hooks still write to it during that shutdown.
        Application app;
        auto& kept = SceneObject::Create("Manager");
        KeepAcrossSceneLoads(kept);
        auto& rec = kept.AddComponent<Recorder>(&j, "kept");
        rec.onDestroy = [&](Recorder&) {
            SceneObject::Create("Fx").AddComponent<Recorder>(&j, "fx");
        };
        app.Frame();
        j.clear();
    }
    // Looks only at the new object's entries; the kept object's own hooks are not checked here.
    EXPECT_EQ(Only(j, "fx."),
              (Journal{"fx.OnCreate", "fx.OnEnable", "fx.OnDisable", "fx.OnDestroy"}));
}

// A second destruction request for something already being torn down is ignored: each hook
// runs once, and the object is not freed under the hook that asked.
TEST(Teardown, DestroyingAgainFromADestructionHookIsIgnored) {
    struct Case {
        const char* what;
        // Called from the child's OnDestroy while the parent is being destroyed.
        std::function<void(Recorder& child)> again;
    };
    for (const Case& c : {
             Case{"the child's own object",
                  [](Recorder& child) { DestroyNow(child.GetSceneObject()); }},
             Case{"the child component itself", [](Recorder& child) { DestroyNow(child); }},
             Case{"the parent",
                  [](Recorder& child) { DestroyNow(*child.GetSceneObject().Parent()); }},
             Case{"deferred, the child's object",
                  [](Recorder& child) { Destroy(child.GetSceneObject()); }},
         }) {
        SCOPED_TRACE(c.what);
        Journal j;
        Application app;
        auto& parent = SceneObject::Create("Parent");
        parent.AddComponent<Recorder>(&j, "parent");
        auto& child = parent.CreateChild("Child").AddComponent<Recorder>(&j, "child");
        // Starts false, so the test also fails if the hook never runs.
        bool aliveAfter = false;
        child.onDestroy = [&](Recorder& self) {
            // Taken before the second request and read right after it, still inside the hook. Had
            // the request been carried out at once, the handle would be empty by then.
            Ref<Recorder> me(self);
            c.again(self);
            aliveAfter = static_cast<bool>(me);
        };
        app.Frame();
        j.clear();
        DestroyNow(parent);
        EXPECT_TRUE(aliveAfter) << "freed under its own running hook";
        // Both components are disabled before either is destroyed, parent first. The second
        // request therefore arrives in the last hook of the four, when the parent's OnDestroy has
        // already run.
        EXPECT_EQ(j, (Journal{"parent.OnDisable", "child.OnDisable", "parent.OnDestroy",
                              "child.OnDestroy"}));
        EXPECT_TRUE(Scenes::Current().Roots().empty());
        // Gives the deferred request a frame in which to act; the count must stay at four.
        app.Frame();
        EXPECT_EQ(j.size(), 4u);
    }
}

TEST(Teardown, DestroyingItselfFromItsOwnOnDestroyIsIgnored) {
    Journal j;
    Application app;
    auto& rec = SceneObject::Create("A").AddComponent<Recorder>(&j, "a");
    bool aliveAfter = false;
    rec.onDestroy = [&](Recorder& self) {
        Ref<Recorder> me(self);
        DestroyNow(self);
        aliveAfter = static_cast<bool>(me);
    };
    // Shows that removing a component leaves its object alone. From the next line on, rec must not
    // be used.
    Ref<SceneObject> obj(rec.GetSceneObject());
    DestroyNow(rec);
    EXPECT_TRUE(aliveAfter);
    // The journal was not cleared, so the creation hooks are in it. There is no OnStart because no
    // frame has run.
    EXPECT_EQ(j, (Journal{"a.OnCreate", "a.OnEnable", "a.OnDisable", "a.OnDestroy"}));
    EXPECT_TRUE(obj) << "only the component went";
    EXPECT_EQ(obj->GetComponent<Recorder>(), nullptr);
}

// Deactivation is not destruction: a destruction asked for from an OnDisable that SetActive
// runs waits until the end of the frame, when the hook has long returned.
TEST(Teardown, DestroyNowFromAnOnDisableOfDeactivationWaitsForTheEndOfTheFrame) {
    struct Case {
        const char* what;
        std::function<void(Recorder&)> destroy;
        // What should be gone after the next frame. Destroying the component spares both objects,
        // destroying its object takes only the child, and destroying the parent takes the child
        // along.
        bool childGoes, parentGoes;
    };
    for (const Case& c :
         {Case{"the component", [](Recorder& r) { DestroyNow(r); }, false, false},
          Case{"its object", [](Recorder& r) { DestroyNow(r.GetSceneObject()); }, true, false},
          Case{"the parent of its object",
               [](Recorder& r) { DestroyNow(*r.GetSceneObject().Parent()); }, true, true}}) {
        SCOPED_TRACE(c.what);
        Journal j;
        Application app;
        auto& parent = SceneObject::Create("Parent");
        auto& child = parent.CreateChild("Child");
        auto& rec = child.AddComponent<Recorder>(&j, "a");
        bool aliveAfter = false;
        rec.onDisable = [&](Recorder& self) {
            self.onDisable = nullptr;
            Ref<Recorder> me(self);
            c.destroy(self);
            aliveAfter = static_cast<bool>(me);
        };
        // After the second frame the plain references may lead to destroyed objects, so the checks
        // go through handles.
        Ref<Recorder> recRef(rec);
        Ref<SceneObject> childRef(child), parentRef(parent);
        app.Frame();
        j.clear();
        // Deactivating the parent runs the child's OnDisable, and the destruction is asked for in
        // there. The handle must still be set after SetActive has returned.
        parent.SetActive(false);
        EXPECT_TRUE(aliveAfter);
        EXPECT_TRUE(recRef) << "still there until the end of the frame";
        app.Frame();
        EXPECT_FALSE(recRef);
        EXPECT_EQ(!childRef, c.childGoes);
        EXPECT_EQ(!parentRef, c.parentGoes);
        // OnDisable appears once: deactivation had already run it, so the later destruction adds
        // only OnDestroy.
        EXPECT_EQ(j, (Journal{"a.OnDisable", "a.OnDestroy"}));
    }
}

// An object kept across loads from another object's OnDestroy, while the scene unloads.
TEST(Teardown, KeepingAnObjectDuringAnUnloadSavesItFromThatUnload) {
    Journal j;
    Application app;
    auto& first = SceneObject::Create("First").AddComponent<Recorder>(&j, "first");
    auto& later = SceneObject::Create("Later");
    later.AddComponent<Recorder>(&j, "later");
    Ref<SceneObject> laterRef(later);
    // First was created before Later, so this hook runs while Later is still waiting for its turn
    // in the unload.
    first.onDestroy = [&](Recorder&) { KeepAcrossSceneLoads(later); };
    app.Frame();
    j.clear();
    Scenes::Load("Next", [](Scene&) {});
    // Later has no entry at all: it was neither disabled nor destroyed on its way to the kept
    // scene.
    EXPECT_EQ(j, (Journal{"first.OnDisable", "first.OnDestroy"}));
    // Stops the test here if the object is gone, because the next check uses the plain reference.
    ASSERT_TRUE(laterRef);
    EXPECT_EQ(later.GetScene(), &Scenes::Kept());
    app.Frame();
    // Only the updates show up, with no second OnCreate, OnEnable or OnStart: the object carries
    // on with the life it had.
    EXPECT_EQ(Only(j, "later."), (Journal{"later.OnUpdate", "later.OnLateUpdate"}));
}
