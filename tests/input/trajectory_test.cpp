/*
 * Tests a row of aiming dots: how many are made, how their sizes fall, where a throw places them,
 * and that hiding the row keeps them. Make sets up a template, a parent and a trajectory, then
 * runs one frame, after which the dots exist; the fields must therefore be set before that frame.
 * Templates and physics settings are shared beyond a single test, so the fixture puts the settings
 * back before and after each one and clears the templates at the end.
 */
#include "input/trajectory.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/physics/physics.h"
#include "engine/platform/application.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/templates.h"

namespace {

using Engine::SceneObject;

// A trajectory with `count` dots under a parent, past its first frame.
class TrajectoryTest : public ::testing::Test {
protected:
    TrajectoryTest() { Engine::Physics::ResetSettings(); }
    ~TrajectoryTest() override {
        Engine::Templates::Clear();
        Engine::Physics::ResetSettings();
    }

    // The spacing is the flight time in seconds between neighbouring dots, not a distance.
    Trajectory& Make(int count, float maxScale, float minScale, float spacing = 0.1f) {
        SceneObject& prefab = Engine::Templates::Create("Dot");
        // Away from the origin, so that a dot which didn't take over the template's position would
        // be noticed.
        prefab.transform.SetPosition({3.0f, 4.0f, 0.0f});
        SceneObject& parent = SceneObject::Create("Dots");
        SceneObject& owner = SceneObject::Create("Trajectory");
        auto& t = owner.AddComponent<Trajectory>();
        t.dotsNumber = count;
        t.dotsParent = Engine::Ref<SceneObject>(parent);
        t.dotPrefab = Engine::Ref<SceneObject>(prefab);
        t.dotMaxScale = maxScale;
        t.dotMinScale = minScale;
        t.dotSpacing = spacing;
        app.RunFrames(1);
        return t;
    }

    Engine::Application app;
};

TEST_F(TrajectoryTest, DotsAreMadeOnceHiddenAndShrinkAlongTheRow) {
    struct Case {
        int count;
        float maxScale, minScale;
        std::vector<float> sizes;
    };
    // Each dot is smaller than the one before by the largest size divided by the count: 1.0 / 4 =
    // 0.25 in the first case.
    const Case cases[] = {
        {4, 1.0f, 0.3f, {1.0f, 0.75f, 0.5f, 0.25f}},
        {3, 0.6f, 0.6f, {0.6f, 0.6f, 0.6f}},  // min not below max: no shrinking
        {3, 0.6f, 0.9f, {0.6f, 0.6f, 0.6f}},
        {0, 1.0f, 0.3f, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        Trajectory& t = Make(c.count, c.maxScale, c.minScale);
        EXPECT_FALSE(t.dotsParent->ActiveSelf()) << "the row starts hidden";
        ASSERT_EQ(t.dotsList.size(), c.sizes.size());
        for (std::size_t i = 0; i < c.sizes.size(); ++i) {
            ASSERT_TRUE(t.dotsList[i]);
            EXPECT_FLOAT_EQ(t.dotsList[i]->transform.LocalScale().x, c.sizes[i]);
            EXPECT_EQ(t.dotsList[i]->Parent(), t.dotsParent.Get());
            EXPECT_EQ(t.dotsList[i]->transform.Position(), glm::vec3(3.0f, 4.0f, 0.0f))
                << "dots start where the template stands";
        }
        // The template itself is scaled to the largest size, not just its copies.
        EXPECT_FLOAT_EQ(t.dotPrefab->transform.LocalScale().y, c.maxScale);
        EXPECT_EQ(t.dotsParent->Children().size(), c.sizes.size());
        t.UpdateDots({0, 0, 0}, {1, 1});  // with no dots: places nothing, breaks nothing
        // Each pass creates its own "Dot" template, so the old one is removed first.
        Engine::Templates::Clear();
    }
}

TEST_F(TrajectoryTest, DotsSampleTheThrowUnderThePhysicsGravity) {
    Engine::Physics::SetGravity({0.0f, -10.0f, 0.0f});
    Trajectory& t = Make(3, 1.0f, 0.3f, 0.1f);
    t.Show();
    EXPECT_TRUE(t.dotsParent->ActiveSelf());
    // The first dot stands one spacing into the flight, not at the start: at t = 0.1, x = 2 * 0.1
    // = 0.2 and y = 5 * 0.1 - 0.5 * 10 * 0.01 = 0.45. The start's depth of 5 is not taken over.
    t.UpdateDots({0.0f, 0.0f, 5.0f}, {2.0f, 5.0f});
    const glm::vec3 expected[] = {
        {0.2f, 0.45f, -1.65f}, {0.4f, 0.8f, -1.65f}, {0.6f, 1.05f, -1.65f}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const glm::vec3 p = t.dotsList[static_cast<std::size_t>(i)]->transform.Position();
        EXPECT_NEAR(p.x, expected[i].x, 1e-5f);
        EXPECT_NEAR(p.y, expected[i].y, 1e-5f);
        EXPECT_FLOAT_EQ(p.z, expected[i].z) << "dots keep their own depth";
    }
    // The gravity is read at every update: a changed setting moves the dots at once.
    Engine::Physics::SetGravity({0.0f, -20.0f, 0.0f});
    t.UpdateDots({0.0f, 0.0f, 0.0f}, {2.0f, 5.0f});
    // With the gravity doubled the drop at t = 0.1 grows from 0.05 to 0.1, so the first dot sinks
    // from 0.45 to 0.4.
    EXPECT_NEAR(t.dotsList[0]->transform.Position().y, 0.4f, 1e-5f);
    t.Hide();
    EXPECT_FALSE(t.dotsParent->ActiveSelf());
    EXPECT_EQ(t.dotsParent->Children().size(), 3u) << "hiding keeps the dots";
}

}  // namespace
