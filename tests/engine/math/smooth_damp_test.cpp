// The critically damped smoothing step against values worked out by hand from the formula:
// omega = 2 / smoothTime, x = omega dt, decay = 1 / (1 + x + 0.48 x² + 0.235 x³).

#include "engine/math/smooth_damp.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Engine;

TEST(SmoothDamp, OneStepMatchesHandComputedValues) {
    // First row by hand: smoothTime 1, dt 0.1 -> x = 0.2, decay = 1 / 1.22108 = 0.818947;
    // change = -10, temp = (0 + 2 * -10) * 0.1 = -2; velocity = (0 - 2 * -2) * decay = 3.275789;
    // value = 10 + (-10 - 2) * decay = 0.172634. With max speed 2 the change is limited to -2
    // (goal 2): temp = -0.4, velocity = 0.8 * decay, value = 2 - 2.4 * decay.
    struct Case {
        const char* what;
        float current, target, velocity, smoothTime, dt, maxSpeed;
        float value, newVelocity;
    };
    const Case cases[] = {
        {"from rest", 0, 10, 0, 1, 0.1f, kNoSpeedLimit, 0.1726341f, 3.2757886f},
        {"speed limited", 0, 10, 0, 1, 0.1f, 2, 0.0345268f, 0.6551577f},
        {"moving away, one frame", 5, -3, 1, 0.5f, 1.0f / 60.0f, kNoSpeedLimit, 4.9991046f,
         -1.1226814f},
        {"overshoot stops on the goal", 0, 1, 100, 1, 0.1f, kNoSpeedLimit, 1.0f, 0.0f},
        {"smooth time 0 counts as 0.0001", 0, 10, 0, 0, 0.1f, kNoSpeedLimit, 9.9999894f,
         0.2125487f},
        {"negative smooth time too", 0, 10, 0, -1, 0.1f, kNoSpeedLimit, 9.9999894f, 0.2125487f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        float v = c.velocity;
        const float out = SmoothDamp(c.current, c.target, v, c.smoothTime, c.dt, c.maxSpeed);
        EXPECT_NEAR(out, c.value, 2e-5f);
        EXPECT_NEAR(v, c.newVelocity, 2e-5f);
    }
}

TEST(SmoothDamp, TinySmoothTimesAllBehaveAsTheGuard) {
    for (float st : {0.0f, 0.00005f, -3.0f}) {
        SCOPED_TRACE(st);
        float vGuard = 0.0f, v = 0.0f;
        const float guard = SmoothDamp(2.0f, -7.0f, vGuard, 0.0001f, 0.02f);
        const float out = SmoothDamp(2.0f, -7.0f, v, st, 0.02f);
        EXPECT_EQ(out, guard);
        EXPECT_EQ(v, vGuard);
        EXPECT_TRUE(std::isfinite(out) && std::isfinite(v));
    }
}

// A paused game steps with dt 0: at rest on the goal the overshoot rule would divide 0 by 0.
TEST(SmoothDamp, AZeroStepMovesNothingAndKeepsTheVelocity) {
    float v = 0.0f;
    EXPECT_EQ(SmoothDamp(3.0f, 3.0f, v, 0.3f, 0.0f), 3.0f);
    EXPECT_EQ(v, 0.0f);
    glm::vec3 vv{1.5f, 0.0f, 0.0f};
    const glm::vec3 out = SmoothDamp(glm::vec3(1, 2, 3), glm::vec3(1, 2, 3), vv, 0.3f, 0.0f);
    EXPECT_EQ(out, glm::vec3(1, 2, 3));
    EXPECT_EQ(vv, glm::vec3(1.5f, 0.0f, 0.0f));
}

// The vector form limits the length of the change, so the direction survives the limit:
// change (-3, -4) limited to length 1 is (-0.6, -0.8), goal (0.6, 0.8); temp = (-0.12, -0.16);
// value = (0.6, 0.8) - (0.72, 0.96) * decay.
TEST(SmoothDamp, VectorSpeedLimitKeepsTheDirection) {
    glm::vec2 v{0.0f};
    const glm::vec2 out = SmoothDamp(glm::vec2(0.0f), glm::vec2(3, 4), v, 1.0f, 0.1f, 1.0f);
    const float decay = 1.0f / 1.22108f;
    EXPECT_NEAR(out.x, 0.6f - 0.72f * decay, 1e-5f);
    EXPECT_NEAR(out.y, 0.8f - 0.96f * decay, 1e-5f);
    EXPECT_NEAR(out.x * 4.0f, out.y * 3.0f, 1e-6f);
}

TEST(SmoothDamp, VectorFormSettlesOnTheGoalWithoutOvershoot) {
    const glm::vec3 goal{4.0f, 6.0f, -10.0f};
    glm::vec3 p{0.0f}, v{0.0f};
    float lastDistance = glm::length(goal - p);
    for (int frame = 0; frame < 600; ++frame) {
        p = SmoothDamp(p, goal, v, 0.3f, 1.0f / 60.0f);
        const float d = glm::length(goal - p);
        ASSERT_LE(d, lastDistance + 1e-6f) << "frame " << frame;
        ASSERT_GE(glm::dot(goal - p, goal), -1e-4f) << "went past the goal at frame " << frame;
        lastDistance = d;
    }
    EXPECT_NEAR(p.x, 4.0f, 1e-4f);
    EXPECT_NEAR(p.y, 6.0f, 1e-4f);
    EXPECT_NEAR(p.z, -10.0f, 1e-4f);
}
