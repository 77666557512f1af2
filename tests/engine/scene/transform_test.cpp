// World values are kept between asks: whatever changes up the chain — a local value of any
// ancestor, a new parent, an ancestor gone and another made in its place — the next ask must
// give what working it out afresh gives.

#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <string>

#include "engine/platform/application.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/scene_object.h"

using namespace Engine;

namespace {

glm::mat4 Local(const Transform& t) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), t.LocalPosition());
    m = m * glm::mat4_cast(t.LocalRotation());
    return glm::scale(m, t.LocalScale());
}

glm::mat4 Afresh(const Transform& t) {
    const Transform* p = t.Parent();
    return p ? Afresh(*p) * Local(t) : Local(t);
}

}  // namespace

TEST(Transform, WorldValuesFollowEveryChangeUpTheChain) {
    Application app;
    SceneObject& root = SceneObject::Create("Root");
    SceneObject& middle = root.CreateChild("Middle");
    SceneObject& leaf = middle.CreateChild("Leaf");
    SceneObject& other = SceneObject::Create("Other");
    root.transform.SetLocalPosition({1.0f, 2.0f, 0.0f});
    middle.transform.SetLocalEulerAngles({0.0f, 0.0f, 30.0f});
    leaf.transform.SetLocalPosition({0.5f, -1.0f, 0.0f});
    other.transform.SetLocalScale({2.0f, 2.0f, 1.0f});

    struct Case {
        const char* change;
        std::function<void()> apply;
    };
    SceneObject* inserted = nullptr;
    const Case cases[] = {
        {"the root moves",
         [&] {
             root.transform.SetLocalPosition({-3.0f, 0.25f, 0.0f});
         }},
        {"the middle turns",
         [&] {
             middle.transform.SetLocalEulerAngles({0.0f, 0.0f, -75.0f});
         }},
        {"the root grows",
         [&] {
             root.transform.SetLocalScale({0.5f, 3.0f, 1.0f});
         }},
        {"the leaf itself moves",
         [&] {
             leaf.transform.SetPosition({4.0f, 4.0f, 0.0f});
         }},
        {"a new parent, keeping the world place",
         [&] { leaf.transform.SetParent(&other.transform, true); }},
        {"the new parent moves",
         [&] {
             other.transform.SetLocalPosition({0.0f, -6.0f, 0.0f});
         }},
        {"back under the middle, keeping the local place",
         [&] { leaf.transform.SetParent(&middle.transform, false); }},
        {"an ancestor made between, at a freed place",
         [&] {
             DestroyNow(other);
             inserted = &SceneObject::Create("Between");
             inserted->transform.SetLocalPosition({0.0f, 1.0f, 0.0f});
             inserted->transform.SetParent(&root.transform, false);
             middle.transform.SetParent(&inserted->transform, false);
         }},
        {"that ancestor turns",
         [&] {
             inserted->transform.SetLocalEulerAngles({0, 0, 90.0f});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        (void)leaf.transform.Position();  // asked before the change: kept
        (void)leaf.transform.InverseTransformPoint({1.0f, 1.0f, 0.0f});
        c.apply();
        const glm::mat4 want = Afresh(leaf.transform);
        EXPECT_EQ(leaf.transform.LocalToWorldMatrix(), want);
        EXPECT_EQ(leaf.transform.Position(), glm::vec3(want[3]));
        EXPECT_EQ(leaf.transform.WorldToLocalMatrix(), glm::inverse(want));
        const glm::vec3 at{2.0f, -1.0f, 0.0f};
        EXPECT_EQ(leaf.transform.InverseTransformPoint(at),
                  glm::vec3(glm::inverse(want) * glm::vec4(at, 1.0f)));
    }
}

// The source of a world position stays exactly while nothing it is worked out from changes,
// and moves with every change that could move the position.
TEST(Transform, PositionInputsChangeWithEveryChangeThatCanMoveThePosition) {
    struct Case {
        const char* what;
        std::function<void(SceneObject& root, SceneObject& mid, SceneObject& leaf)> change;
        bool moves;
    };
    const Case cases[] = {
        {"nothing", [](SceneObject&, SceneObject&, SceneObject&) {}, false},
        {"a sibling moves",
         [](SceneObject&, SceneObject& mid, SceneObject&) {
             mid.CreateChild("sibling").transform.SetLocalPosition({5, 0, 0});
         },
         false},
        {"its own local position",
         [](SceneObject&, SceneObject&, SceneObject& leaf) {
             leaf.transform.SetLocalPosition({1, 2, 3});
         },
         true},
        {"its own rotation (the position does not turn, the source still moves)",
         [](SceneObject&, SceneObject&, SceneObject& leaf) {
             leaf.transform.SetLocalEulerAngles({0, 0, 30});
         },
         true},
        {"the parent turns",
         [](SceneObject&, SceneObject& mid, SceneObject&) {
             mid.transform.SetLocalEulerAngles({0, 0, 90});
         },
         true},
        {"the grandparent moves",
         [](SceneObject& root, SceneObject&, SceneObject&) {
             root.transform.SetLocalPosition({0, 7, 0});
         },
         true},
        {"a new parent keeping the local values",
         [](SceneObject& root, SceneObject&, SceneObject& leaf) {
             leaf.SetParent(&root.CreateChild("other"), false);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Application app;
        SceneObject& root = SceneObject::Create("root");
        SceneObject& mid = root.CreateChild("mid");
        SceneObject& leaf = mid.CreateChild("leaf");
        root.transform.SetLocalPosition({1, 0, 0});
        mid.transform.SetLocalPosition({0, 1, 0});
        const Transform::PositionSource before = leaf.transform.PositionInputs();
        EXPECT_TRUE(before.Matches(leaf.transform.PositionInputs())) << "asked twice";
        c.change(root, mid, leaf);
        EXPECT_EQ(!before.Matches(leaf.transform.PositionInputs()), c.moves);
    }
}

TEST(Transform, APositionInAChainTooDeepToKeepHasASourceThatMatchesNothing) {
    Application app;
    SceneObject* o = &SceneObject::Create("0");
    for (int i = 1; i < 12; ++i) o = &o->CreateChild(std::to_string(i));
    const Transform::PositionSource source = o->transform.PositionInputs();
    EXPECT_FALSE(source.Matches(o->transform.PositionInputs()));
    EXPECT_FALSE(source.Matches(source));
}
