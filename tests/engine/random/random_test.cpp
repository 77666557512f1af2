/*
 * Checks seeded random generation from the raw 64-bit output up to integers, floats and points in
 * a ball. Some tests pin exact values or compare two equally seeded generators, so they depend on
 * the order of draws: one extra draw shifts every later value. Others feed chosen bit patterns
 * straight into the static mappings, to hit endpoints that random draws would hardly ever reach.
 * Loops of many draws check bounds and expected shares, with fixed seeds so that a run repeats
 * exactly. The one test that uses the shared generator reseeds it first.
 */
#include "engine/random/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <glm/geometric.hpp>
#include <limits>
#include <set>
#include <vector>

namespace {

using Engine::Random;
using Engine::RandomGenerator;

// Pinned outputs: a seed must replay the same match on every platform and compiler, so any
// change to the generator, its seeding or the mappings shows up here.
TEST(Random, SeedReplaysPinnedSequence) {
    RandomGenerator g(12345);
    const std::vector<std::uint64_t> expected{0xbe6a36374160d49bull, 0x214aaa0637a688c6ull,
                                              0xf69d16de9954d388ull, 0x0c60048c4e96e033ull};
    for (std::uint64_t e : expected) EXPECT_EQ(g.NextU64(), e);

    RandomGenerator r(2024);
    std::vector<std::int32_t> ints;
    // The draws below all come from one stream, so these six integers must stay ahead of the
    // floats and the point.
    for (int i = 0; i < 6; ++i) ints.push_back(r.Range(-3, 4));
    EXPECT_EQ(ints, (std::vector<std::int32_t>{-3, 2, -3, -2, 2, -2}));
    // Compared exactly rather than within a tolerance, because a replay has to agree to the last
    // bit.
    EXPECT_EQ(r.Range(-2.5f, 7.0f), 1.24618983f);
    EXPECT_EQ(r.Range(-2.5f, 7.0f), -0.058430925f);
    EXPECT_EQ(r.Range(-2.5f, 7.0f), 2.78946018f);
    // x is drawn first, then y, then z, whatever order the compiler evaluates arguments in.
    const glm::vec3 p = r.InsideUnitSphere();
    EXPECT_EQ(p, glm::vec3(0.763994694f, -0.267350376f, 0.54681921f));
}

TEST(Random, ReseedingRestartsTheSequenceAndSeedsDiffer) {
    RandomGenerator a(7);
    std::vector<std::uint64_t> first;
    for (int i = 0; i < 16; ++i) first.push_back(a.NextU64());
    a.Seed(7);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(a.NextU64(), first[static_cast<std::size_t>(i)]);

    RandomGenerator b(8);
    EXPECT_NE(b.NextU64(), first[0]);

    // Seed 0 is an ordinary seed (an all-zero xoshiro state would only ever yield zeros).
    RandomGenerator zero(0);
    // The OR is zero only when both draws are zero, so a single zero output would still pass.
    EXPECT_NE(zero.NextU64() | zero.NextU64(), 0u);
}

TEST(Random, SharedGeneratorFollowsInitState) {
    Random::InitState(99);
    // Each result gets its own local so that the four calls run in this order; the replay below
    // lines up only if it makes them in the same order.
    const std::int32_t i = Random::Range(0, 1000);
    const float f = Random::Value();
    const glm::vec3 s = Random::InsideUnitSphere();
    const float g = Random::Range(-1.0f, 1.0f);

    RandomGenerator same(99);
    EXPECT_EQ(i, same.Range(0, 1000));
    EXPECT_EQ(f, same.Value());
    EXPECT_EQ(s, same.InsideUnitSphere());
    EXPECT_EQ(g, same.Range(-1.0f, 1.0f));
    EXPECT_EQ(&Random::Shared(), &Random::Shared());
}

TEST(Random, IntegerRangeExcludesTopAndCoversEveryValue) {
    struct Case {
        std::int32_t a, b;
    };
    const Case cases[] = {
        {0, 1},
        {0, 2},
        {0, 7},
        {-5, 5},
        {-10, -3},
        {2147483640, 2147483647},
        {std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::min() + 6}};
    RandomGenerator g(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "[" << c.a << ", " << c.b << ")");
        std::set<std::int32_t> seen;
        // The widest span holds 10 values, so 2000 draws leave practically no chance of missing
        // one.
        for (int i = 0; i < 2000; ++i) {
            const std::int32_t v = g.Range(c.a, c.b);
            ASSERT_GE(v, c.a);
            ASSERT_LT(v, c.b);
            seen.insert(v);
        }
        // With both bounds asserted, a set as large as the span means that every value came up:
        // [-10, -3) must yield the 7 values -10 to -4.
        EXPECT_EQ(static_cast<std::int64_t>(seen.size()), static_cast<std::int64_t>(c.b) - c.a);
    }
}

TEST(Random, IntegerRangeWithEmptySpanReturnsLowEnd) {
    struct Case {
        std::int32_t a, b;
    };
    // Equal or reversed bounds give back a itself, so {5, 2} yields 5. Float ranges differ: there,
    // reversed bounds still span the values between them.
    const Case cases[] = {{3, 3},
                          {5, 2},
                          {-1, -4},
                          {0, std::numeric_limits<std::int32_t>::min()},
                          {std::numeric_limits<std::int32_t>::max(), 0}};
    RandomGenerator g(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "[" << c.a << ", " << c.b << ")");
        EXPECT_EQ(g.Range(c.a, c.b), c.a);
    }
}

TEST(Random, IntegerRangeFullWidthStaysInRange) {
    RandomGenerator g(3);
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    bool sawNegative = false, sawPositive = false;
    for (int i = 0; i < 1000; ++i) {
        // The span is 2^32 - 1, too wide for a signed 32-bit integer. Only the top is asserted, as
        // no int32 lies below kMin.
        const std::int32_t v = g.Range(kMin, kMax);
        ASSERT_LT(v, kMax);
        sawNegative |= v < 0;
        sawPositive |= v > 0;
    }
    EXPECT_TRUE(sawNegative && sawPositive);
}

// A span of 3 * 2^30 is where taking 32 random bits modulo the span goes badly wrong: the
// lowest third would come out half the time instead of a third.
TEST(Random, IntegerRangeHasNoModuloBias) {
    RandomGenerator g(11);
    constexpr std::int32_t a = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t b = 1 << 30;  // a + 3 * 2^30
    constexpr std::int64_t third = std::int64_t{1} << 30;
    constexpr int kDraws = 60000;
    int low = 0;
    // The draw is widened before subtracting, since its offset from a can reach 3 * 2^30 - 1,
    // beyond int32.
    for (int i = 0; i < kDraws; ++i)
        if (static_cast<std::int64_t>(g.Range(a, b)) - a < third) ++low;
    // The share's standard deviation is about 0.002, so 0.01 leaves room for chance while a biased
    // share of one half fails clearly.
    EXPECT_NEAR(static_cast<double>(low) / kDraws, 1.0 / 3.0, 0.01);
}

TEST(Random, UnitMappingReachesBothEnds) {
    EXPECT_EQ(RandomGenerator::UnitFromBits(0), 0.0f);
    EXPECT_EQ(RandomGenerator::UnitFromBits(~std::uint64_t{0}), 1.0f);
    // Only the top 24 bits count: the rest cannot change the value.
    EXPECT_EQ(RandomGenerator::UnitFromBits((std::uint64_t{1} << 40) - 1), 0.0f);
    // Bit 40 is the lowest bit that counts, so it alone must already lift the result above 0.
    EXPECT_GT(RandomGenerator::UnitFromBits(std::uint64_t{1} << 40), 0.0f);
    // Subtracting 2^40 clears bit 40 and leaves the top 24 bits at 0xFFFFFE, one step short of the
    // pattern that maps to 1.
    EXPECT_LT(RandomGenerator::UnitFromBits(~std::uint64_t{0} - (std::uint64_t{1} << 40)), 1.0f);
}

TEST(Random, FloatRangeIsClosedForAwkwardBounds) {
    struct Case {
        float a, b;
    };
    constexpr float kBig = std::numeric_limits<float>::max();
    // These bounds strain float arithmetic: kBig minus -kBig overflows to infinity, 1e-30 vanishes
    // beside 1e30, and 1.0 and 1.0000001f have no float between them.
    const Case cases[] = {{0.1f, 0.7f},  {-5.0f, -2.0f},    {-8.0f, 5.0f}, {3.0f, 3.0f},
                          {7.0f, 2.0f},  {-kBig, kBig},     {kBig, kBig},  {1e-30f, 1e30f},
                          {-0.3f, 0.1f}, {1.0f, 1.0000001f}};
    const std::uint64_t kAllSet = ~std::uint64_t{0};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "[" << c.a << ", " << c.b << "]");
        // The ends must be hit exactly, in the order given: {7, 2} maps zero bits to 7 and all
        // ones to 2.
        EXPECT_EQ(RandomGenerator::RangeFromBits(c.a, c.b, 0), c.a);
        EXPECT_EQ(RandomGenerator::RangeFromBits(c.a, c.b, kAllSet), c.b);
        const float lo = std::min(c.a, c.b), hi = std::max(c.a, c.b);
        RandomGenerator g(5);
        for (int i = 0; i < 2000; ++i) {
            const float v = g.Range(c.a, c.b);
            ASSERT_GE(v, lo);
            ASSERT_LE(v, hi);
        }
    }
}

TEST(Random, ValueSpreadsOverUnitInterval) {
    RandomGenerator g(17);
    double sum = 0;
    int below = 0;
    constexpr int kDraws = 20000;
    for (int i = 0; i < kDraws; ++i) {
        const float v = g.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        sum += v;
        below += v < 0.25f;
    }
    EXPECT_NEAR(sum / kDraws, 0.5, 0.01);
    // A mean of 0.5 would also fit values clumped round the middle; the share below 0.25 rules
    // that out.
    EXPECT_NEAR(static_cast<double>(below) / kDraws, 0.25, 0.01);
}

TEST(Random, InsideUnitSphereIsInsideAndFillsTheBall) {
    RandomGenerator g(23);
    constexpr int kDraws = 20000;
    int inner = 0;
    int octants[8] = {};
    for (int i = 0; i < kDraws; ++i) {
        const glm::vec3 p = g.InsideUnitSphere();
        ASSERT_LE(glm::length(p), 1.0f);
        // Uniform in volume: the inner ball of radius 0.5 holds 1/8 of the points.
        inner += glm::length(p) < 0.5f;
        // Each negative coordinate adds one bit to the index: signs (-, +, -) land in 1 + 0 + 4 =
        // 5.
        ++octants[(p.x < 0) + 2 * (p.y < 0) + 4 * (p.z < 0)];
    }
    EXPECT_NEAR(static_cast<double>(inner) / kDraws, 0.125, 0.01);
    for (int o : octants) EXPECT_NEAR(static_cast<double>(o) / kDraws, 0.125, 0.015);
}

}  // namespace
