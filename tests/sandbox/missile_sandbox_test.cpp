// The missile prototype: still until the key T, then on its arc every frame, for ever.

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "combat/physics_util.h"
#include "engine/scene/scene_object.h"
#include "engine/time/time.h"
#include "sandbox/missile.h"
#include "sandbox_fixture.h"

namespace {

// Flies the missile of the prototype scene by running frames and pressing a key on the headless
// platform, then compares its position, velocity and flown time with the arc. The second test adds
// missiles of its own to the same scene.
class MissileSandbox : public SandboxFixture {
protected:
    MissileSandbox() { Build(Scenes::SandboxKind::Missile); }
    glm::vec3 At() { return scene.missile->GetTransform().Position(); }
};

}  // namespace

TEST_F(MissileSandbox, ItWaitsForTheKeyTAndThenFliesOnPastItsTargetForEver) {
    const glm::vec3 start = At();
    // Two seconds at 1/60 s a frame, long enough for a missile that started by itself to show.
    app.RunFrames(120);
    EXPECT_EQ(At(), start);
    EXPECT_FALSE(scene.missile->IsMoving());
    EXPECT_EQ(scene.missile->Destination(), scene.target->transform.Position());

    Platform().PressKey(Engine::KeyCode::T);
    app.Frame();
    EXPECT_TRUE(scene.missile->IsMoving());
    EXPECT_NE(At(), start) << "it moves in the frame of the press";
    Platform().ReleaseKey(Engine::KeyCode::T);

    // Well past the arc's end at the target: every frame still moves it on.
    glm::vec3 previous = At();
    // Starts at 1 to count the frame of the key press, which already moved the missile. The loop
    // ends at 900, so the flown time is 900 / 60 = 15 seconds times the speed.
    int frames = 1;
    for (; frames < 900; ++frames) {
        app.Frame();
        ASSERT_GT(At().x, previous.x) << "frame " << frames;
        previous = At();
    }
    EXPECT_GT(At().x, scene.missile->Destination().x);
    EXPECT_LT(At().y, scene.missile->Destination().y);
    EXPECT_NEAR(scene.missile->FlownTime(), frames * (1.0f / 60.0f) * scene.missile->speed, 1e-3f);
}

TEST_F(MissileSandbox, AnArcHeightOfZeroOrLessFliesAsZero) {
    Engine::SceneObject& target = Engine::SceneObject::Create("Target2");
    target.transform.SetPosition({4.0f, 0.0f, 0.0f});
    for (float hight : {0.0f, -5.0f}) {
        SCOPED_TRACE(hight);
        Engine::SceneObject& o = Engine::SceneObject::Create("Missile2");
        o.transform.SetPosition({-4.0f, 0.0f, 0.0f});
        Missile& missile = o.AddComponent<Missile>();
        missile.target = &target;
        missile.hight = hight;
        app.Frame();
        const glm::vec3 flat =
            PhysicsUtil::GetParabolaInitVelocity({-4, 0, 0}, {4, 0, 0}, -10.0f, 0.0f, 0.0f);
        EXPECT_EQ(missile.Velocity(), flat);
        // Two infinite velocities would still compare equal, so being finite is checked
        // separately.
        EXPECT_TRUE(std::isfinite(missile.Velocity().x));
    }
}
