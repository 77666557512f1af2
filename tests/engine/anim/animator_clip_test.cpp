// Clip playback: triggers start the procedural clips on the next update, a clip runs its
// length in game time and hands back to the idle sway, the cheer loops, and "Blend" read at
// the start picks the variant.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/clip_pose.h"
#include "engine/platform/application.h"
#include "engine/scene/scene_object.h"

namespace {

using Engine::Animator;
using Engine::ClipMotion;

constexpr std::int32_t kAtk = Animator::ParameterId("Atk");
constexpr std::int32_t kLaugh = Animator::ParameterId("Laugh");
constexpr std::int32_t kWin = Animator::ParameterId("Win");

class Clips : public testing::Test {
protected:
    Clips() {
        Engine::SceneObject& unit = Engine::SceneObject::Create("unit");
        model = &unit.CreateChild("mesh");
        anim = &unit.AddComponent<Animator>();
        anim->clips = {{ClipMotion::Attack, kAtk, 0.5f, false},
                       {ClipMotion::Laugh, kLaugh, 1.0f, false},
                       {ClipMotion::Win, kWin, 1.0f, true}};
        anim->model = model;
        app.RunFrames(1);  // started
    }
    Engine::Application app;  // 60 fps
    Engine::SceneObject* model = nullptr;
    Animator* anim = nullptr;
};

TEST_F(Clips, TriggerStartsItsClipWhichEndsBackInTheIdle) {
    EXPECT_EQ(anim->CurrentMotion(), ClipMotion::Idle);
    EXPECT_EQ(&anim->ModelObject(), model);
    anim->SetTrigger(kAtk);
    app.RunFrames(1);
    EXPECT_EQ(anim->CurrentMotion(), ClipMotion::Attack);
    EXPECT_FALSE(anim->IsTriggerSet(kAtk)) << "the clip consumed its trigger";
    EXPECT_EQ(anim->TriggerCount(kAtk), 1u) << "the journal still shows it";
    app.RunFrames(20);
    EXPECT_EQ(anim->CurrentMotion(), ClipMotion::Attack);
    EXPECT_NEAR(anim->ClipTime(), 20.0f / 60.0f, 1e-4f);
    app.RunFrames(15);  // past 0.5 s
    EXPECT_EQ(anim->CurrentMotion(), ClipMotion::Idle);
}

TEST_F(Clips, TheCheerLoopsAndALaterTriggerCutsIn) {
    anim->SetFloat("Blend", 0.75f);
    anim->SetTrigger(kWin);
    app.RunFrames(1);
    anim->SetFloat("Blend", 0.1f);  // later changes wait for the next clip
    app.RunFrames(180);
    EXPECT_EQ(anim->CurrentMotion(), ClipMotion::Win);
    EXPECT_FLOAT_EQ(anim->ClipBlend(), 0.75f);
    anim->SetTrigger(kLaugh);
    app.RunFrames(1);
    EXPECT_EQ(anim->CurrentMotion(), ClipMotion::Laugh);
    EXPECT_FLOAT_EQ(anim->ClipBlend(), 0.1f);
}

TEST_F(Clips, TwoTriggersInOneFrameStartTheFirstListedAndConsumeBoth) {
    anim->SetTrigger(kLaugh);
    anim->SetTrigger(kAtk);
    app.RunFrames(1);
    EXPECT_EQ(anim->CurrentMotion(), ClipMotion::Attack);
    EXPECT_FALSE(anim->IsTriggerSet(kLaugh));
}

// The update looks at the clips' triggers only while some trigger is set: however triggers
// were set, reset and set again, the next update starts the clip of one still set.
TEST_F(Clips, ATriggerSetAfterResetsAndRepeatsStillStartsItsClip) {
    constexpr std::int32_t kHit = Animator::ParameterId("Hit");  // no clip's trigger
    enum Op { Set, Reset };
    struct Case {
        const char* what;
        std::vector<std::pair<Op, std::int32_t>> ops;
        ClipMotion expected;
    };
    const Case cases[] = {
        {"set twice, then reset", {{Set, kAtk}, {Set, kAtk}, {Reset, kAtk}}, ClipMotion::Idle},
        {"reset twice while unset, then set",
         {{Reset, kAtk}, {Reset, kAtk}, {Set, kAtk}},
         ClipMotion::Attack},
        {"set, reset, set", {{Set, kLaugh}, {Reset, kLaugh}, {Set, kLaugh}}, ClipMotion::Laugh},
        {"another trigger reset meanwhile", {{Set, kAtk}, {Reset, kLaugh}}, ClipMotion::Attack},
        {"a trigger no clip uses", {{Set, kHit}}, ClipMotion::Idle},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        anim->ResetTrigger(kHit);
        for (auto [op, id] : c.ops) {
            if (op == Set) anim->SetTrigger(id);
            if (op == Reset) anim->ResetTrigger(id);
        }
        app.RunFrames(1);
        EXPECT_EQ(anim->CurrentMotion(), c.expected);
        app.RunSeconds(1.1);  // the clip over (none loops here)
        ASSERT_EQ(anim->CurrentMotion(), ClipMotion::Idle);
    }
    // Set while a trigger no clip uses stays set: the clip still starts.
    anim->SetTrigger(kHit);
    app.RunFrames(2);
    anim->SetTrigger(kAtk);
    app.RunFrames(1);
    EXPECT_EQ(anim->CurrentMotion(), ClipMotion::Attack);
    EXPECT_TRUE(anim->IsTriggerSet(kHit));
}

TEST(ClipPose, EachClipMovesTheModelAwayFromTheIdleAndEasesBackAtItsEnd) {
    struct Case {
        ClipMotion motion;
        float blend;
    };
    const Case cases[] = {{ClipMotion::Attack, 0.0f},
                          {ClipMotion::Laugh, 0.0f},
                          {ClipMotion::Laugh, 1.0f},
                          {ClipMotion::Win, 0.0f},
                          {ClipMotion::Win, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.motion) * 10 + static_cast<int>(c.blend));
        float most = 0.0f;
        for (int i = 0; i <= 100; ++i) {
            const float t = 0.01f * static_cast<float>(i);
            const auto idle = Engine::EvaluateClip(ClipMotion::Idle, 0, 1, 0, 3.0f, 0.5f);
            const auto pose = Engine::EvaluateClip(c.motion, t, 1.0f, c.blend, 3.0f, 0.5f);
            most = std::max({most, std::abs(pose.swing - idle.swing),
                             std::abs(pose.offset.y - idle.offset.y),
                             std::abs(pose.spin - idle.spin)});
        }
        EXPECT_GT(most, 0.1f);
        if (c.motion != ClipMotion::Win) {  // the cheer loops: it never hands back
            EXPECT_EQ(Engine::EvaluateClip(c.motion, 1.0f, 1.0f, c.blend, 3.0f, 0.5f),
                      Engine::EvaluateClip(ClipMotion::Idle, 0, 1, 0, 3.0f, 0.5f));
        }
    }
    // The variants differ: a laugh that shakes, one that bounces.
    EXPECT_NE(Engine::EvaluateClip(ClipMotion::Laugh, 0.3f, 1, 0, 0, 0),
              Engine::EvaluateClip(ClipMotion::Laugh, 0.3f, 1, 1, 0, 0));
}

// The throw winds back through the wait before a projectile leaves (0.8 s of a 1 s clip) and
// swings forward just as it leaves, so the wait reads as the wind-up.
TEST(ClipPose, TheThrowWindsUpUntilEightyPercentAndSwingsForwardThere) {
    const auto swing = [](float t) {
        return Engine::EvaluateClip(ClipMotion::Attack, t, 1.0f, 0.0f, 0.0f, 0.0f).swing -
               Engine::EvaluateClip(ClipMotion::Idle, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f).swing;
    };
    // Further back as the wait goes on.
    EXPECT_LT(swing(0.2f), -0.05f);
    EXPECT_LT(swing(0.4f), swing(0.2f));
    EXPECT_LT(swing(0.6f), -0.3f);
    EXPECT_GT(swing(0.8f), 0.3f) << "the throw itself";
}

}  // namespace
