// Instantiate: deep copies with references inside the copied tree remapped to the copy.

#include <gtest/gtest.h>

#include "engine/platform/application.h"
#include "engine/routine/routine_scheduler.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene.h"
#include "engine/scene/templates.h"
#include "internal/life_access.h"
#include "support/recorder.h"

using namespace Engine;
using TestSupport::Journal;
using TestSupport::Recorder;

namespace {
// Each handle covers a different case for the copying code: target inside the tree, never set,
// held in a vector, outside the tree, and a component instead of an object.
struct Unit : Cloneable<Unit> {
    Ref<SceneObject> posShot;             // a child of the unit
    Ref<SceneObject> unused;              // never set: stays empty
    std::vector<Ref<SceneObject>> parts;  // children too
    Ref<SceneObject> outside;             // an object outside the tree
    Ref<Unit> self;                       // the unit's own component
    int hp = 0;
    bool createdWithPosition = false;
    // Compares with exactly 7, the x that the test passes to Instantiate. A copy that came to life
    // before it was placed would leave the flag false.
    void OnCreate() override { createdWithPosition = GetTransform().Position().x == 7.0f; }
};
}  // namespace

TEST(Instantiate, RemapsReferencesIntoTheCopyAndKeepsOthers) {
    Application app;
    auto& world = SceneObject::Create("World");
    SceneObject& tmpl = Templates::Create("Unit");
    auto& shot = tmpl.CreateChild("PosShot");
    auto& mesh = tmpl.CreateChild("Mesh");
    auto& unit = tmpl.AddComponent<Unit>();
    unit.posShot = Ref<SceneObject>(shot);
    unit.parts = {Ref<SceneObject>(shot), Ref<SceneObject>(mesh)};
    unit.outside = Ref<SceneObject>(world);
    unit.self = Ref<Unit>(unit);
    unit.hp = 40;

    // The quaternion takes w first, so this is no rotation.
    SceneObject& copy = Instantiate(tmpl, glm::vec3(7, 0, 0), glm::quat(1, 0, 0, 0));
    Unit* u = copy.GetComponent<Unit>();
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(u->hp, 40);
    // Both trees have a child named PosShot. Comparing pointers with the copy's own child shows
    // that the handle left the template's one behind.
    EXPECT_EQ(u->posShot.Get(), copy.FindChild("PosShot"));
    ASSERT_EQ(u->parts.size(), 2u);
    EXPECT_EQ(u->parts[0].Get(), copy.FindChild("PosShot"));
    EXPECT_EQ(u->parts[1].Get(), copy.FindChild("Mesh"));
    EXPECT_EQ(u->outside.Get(), &world);
    EXPECT_EQ(u->self.Get(), u);
    EXPECT_TRUE(u->createdWithPosition) << "the pose is set before the copy comes to life";
    // The template is untouched and never comes to life.
    EXPECT_EQ(unit.posShot.Get(), &shot);
    EXPECT_FALSE(LifeAccess::Of(unit).created);
    EXPECT_NE(copy.InstanceId(), tmpl.InstanceId());
    // Two Units exist by now, the template's and the copy's; only the copy's counts.
    EXPECT_EQ(FindActive<Unit>().size(), 1u) << "templates are not found";
}

TEST(Instantiate, RunsTheCreationHooksBeforeReturning) {
    Journal j;
    Application app;
    SceneObject& tmpl = Templates::Create("T");
    tmpl.AddComponent<Recorder>(&j, "t");
    tmpl.CreateChild("Child").AddComponent<Recorder>(&j, "child");
    // Attaching a Recorder to a template runs no hooks, so everything in the journal below comes
    // from Instantiate.
    EXPECT_TRUE(j.empty());
    SceneObject& parent = SceneObject::Create("Parent");
    SceneObject& copy = Instantiate(tmpl, &parent);
    // No frame has run. The whole tree is created before any of it is enabled, parent before child
    // in both rounds.
    EXPECT_EQ(j, (Journal{"t.OnCreate", "child.OnCreate", "t.OnEnable", "child.OnEnable"}));
    EXPECT_EQ(copy.Parent(), &parent);
    EXPECT_EQ(Templates::Find("T"), &tmpl);
    EXPECT_EQ(Templates::Find("missing"), nullptr);
}

TEST(Instantiate, AnInactiveSourceGivesAnInactiveCopyThatWakesWhenActivated) {
    Journal j;
    Application app;
    SceneObject& tmpl = Templates::Create("Pooled");
    tmpl.AddComponent<Recorder>(&j, "p");
    tmpl.SetActive(false);
    SceneObject& copy = Instantiate(tmpl);
    EXPECT_FALSE(copy.ActiveSelf());
    EXPECT_TRUE(j.empty());
    // Activation alone brings the copy to life, without waiting for a frame.
    copy.SetActive(true);
    EXPECT_EQ(j, (Journal{"p.OnCreate", "p.OnEnable"}));
}

TEST(Transform, SetParentKeepsWorldValuesOrLocalOnes) {
    Application app;
    auto& parent = SceneObject::Create("Parent");
    parent.transform.SetPosition({10, 0, 0});
    parent.transform.SetLocalScale({2, 2, 2});
    parent.transform.SetEulerAngles({0, 0, 90});
    auto& child = SceneObject::Create("Child");
    child.transform.SetPosition({10, 4, 0});

    // With true the world pose stays. The child is (0, 4, 0) from the parent; undoing the 90
    // degree turn gives (4, 0, 0), and undoing the scale of 2 gives local x = 2. The local scale
    // becomes 0.5, so the lossy scale is still 1.
    child.transform.SetParent(&parent.transform, true);
    glm::vec3 p = child.transform.Position();
    EXPECT_NEAR(p.x, 10, 1e-5);
    EXPECT_NEAR(p.y, 4, 1e-5);
    EXPECT_NEAR(child.transform.LocalPosition().x, 2, 1e-5);  // 4 up = 2 along the turned x
    EXPECT_NEAR(child.transform.LossyScale().x, 1, 1e-5);

    // With false the local x of 2 is now read without a parent, so the world x drops from 10 to 2.
    // The child is a root again, which makes two.
    child.transform.SetParent(nullptr, false);
    EXPECT_NEAR(child.transform.Position().x, 2, 1e-5);  // local values kept
    EXPECT_EQ(child.Parent(), nullptr);
    EXPECT_EQ(Scenes::Current().Roots().size(), 2u);
}
