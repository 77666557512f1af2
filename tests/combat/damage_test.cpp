/*
 * Runs AfterDamage over a table covering plain subtraction, healing and both ends of the 32-bit
 * range.
 */
#include <gtest/gtest.h>

#include <limits>

#include "combat/i_health.h"

namespace {

TEST(Damage, HitPointsSaturateInsteadOfOverflowing) {
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    struct Case {
        std::int32_t hp, damage, expected;
    };
    // In the last row the plain result would lie nine below kMin, so kMin is expected.
    const Case cases[] = {
        {30, 10, 20},    {5, 10, -5},      {5, -3, 8},  // a negative attack heals
        {5, kMin, kMax}, {-5, kMax, kMin}, {kMin + 1, 10, kMin},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hp << " - " << c.damage);
        EXPECT_EQ(AfterDamage(c.hp, c.damage), c.expected);
    }
}

}  // namespace
