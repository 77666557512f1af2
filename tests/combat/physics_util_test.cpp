/*
 * Checks the launch velocity of a thrown arc and the single step along it against values worked
 * out by hand, to 1e-5 in each component, with gravity negative for a downward pull.
 */
#include "combat/physics_util.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

void ExpectNear(const glm::vec3& got, const glm::vec3& want) {
    EXPECT_NEAR(got.x, want.x, 1e-5f);
    EXPECT_NEAR(got.y, want.y, 1e-5f);
    EXPECT_NEAR(got.z, want.z, 1e-5f);
}

TEST(PhysicsUtil, LaunchVelocityOfTheArc) {
    struct Case {
        const char* what;
        glm::vec3 from, to;
        float gravity, heightOff, rangeOff;
        glm::vec3 expected;
    };
    // The horizontal speed is the distance plus rangeOff over the flight time, so the second row
    // gives 12 / 2 = 6. For the target straight above, the top is 3 + 1 = 4 and vy is sqrt(2 * 10
    // * 4).
    const Case cases[] = {
        // top 5, vy 10, tUp 1, tDown 1: 10 units in 2 s.
        {"level ground", {0, 0, 0}, {10, 0, 0}, -10.0f, 5.0f, 0.0f, {5, 10, 0}},
        {"range offset lengthens the throw", {0, 0, 0}, {10, 0, 0}, -10.0f, 5.0f, 2.0f, {6, 10, 0}},
        // to.y + heightOff below from.y: the top is the start, no rise (tUp 0), fall of 5.
        {"starts at the top", {0, 6, 0}, {-4, 1, 0}, -10.0f, 1.0f, 0.0f, {-4.0f, 0, 0}},
        {"straight above: no horizontal speed",
         {2, 0, 0},
         {2, 3, 0},
         -10.0f,
         1.0f,
         0.0f,
         {0, std::sqrt(80.0f), 0}},
        {"depth counts as horizontal", {0, 0, 0}, {0, 0, 10}, -10.0f, 5.0f, 0.0f, {0, 10, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectNear(
            PhysicsUtil::GetParabolaInitVelocity(c.from, c.to, c.gravity, c.heightOff, c.rangeOff),
            c.expected);
    }
}

TEST(PhysicsUtil, DegenerateArcsGiveFiniteVelocities) {
    // No flight time (start, top and end level) and no gravity both stay finite and still.
    const glm::vec3 flat =
        PhysicsUtil::GetParabolaInitVelocity({0, 0, 0}, {5, 0, 0}, -10.0f, 0.0f, 0.0f);
    const glm::vec3 weightless =
        PhysicsUtil::GetParabolaInitVelocity({0, 0, 0}, {5, 0, 0}, 0.0f, 3.0f, 0.0f);
    for (const glm::vec3& v : {flat, weightless}) {
        EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
    }
    // Dividing 5 units by a flight time of 0 would not be finite, so a zero velocity is expected.
    ExpectNear(flat, {0, 0, 0});
}

TEST(PhysicsUtil, NextPositionAdvancesTheVelocityBeforeTheDisplacement) {
    // The speed drops first, from 10 to 9, and 9 * 0.1 gives 0.9; moving before the speed changes
    // would give 1.0.
    ExpectNear(PhysicsUtil::GetParabolaNextPosition({0, 0, 0}, {1, 10, 0}, -10.0f, 0.1f),
               {0.1f, 0.9f, 0.0f});
    ExpectNear(PhysicsUtil::GetParabolaNextPosition({1, 2, 3}, {0, 0, -2}, -10.0f, 0.5f),
               {1.0f, -0.5f, 2.0f});
}

}  // namespace
