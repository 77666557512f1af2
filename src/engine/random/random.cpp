#include "engine/random/random.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace Engine {
namespace {

std::uint64_t SplitMix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

constexpr std::uint64_t Rotl(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

}  // namespace

void RandomGenerator::Seed(std::uint64_t seed) {
    // splitmix64 never yields four zero words in a row, so the state is never all zero (the one
    // state xoshiro cannot leave).
    for (std::uint64_t& word : state_) word = SplitMix64(seed);
}

std::uint64_t RandomGenerator::NextU64() {
    std::array<std::uint64_t, 4>& s = state_;
    const std::uint64_t result = Rotl(s[1] * 5, 7) * 9;
    const std::uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 45);
    return result;
}

std::int32_t RandomGenerator::Range(std::int32_t a, std::int32_t b) {
    if (b <= a) return a;
    // The span is at most 2^32 - 1, so it is computed in 64 bits to avoid overflow.
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(b) - a);
    // Lemire's multiply-and-reject: the high word of x * span is the result; the few x whose low
    // word falls below 2^32 mod span are drawn again, which removes the modulo bias exactly.
    std::uint64_t m = (NextU64() >> 32) * span;
    auto low = static_cast<std::uint32_t>(m);
    if (low < span) {
        const std::uint32_t threshold = static_cast<std::uint32_t>(-span) % span;
        while (low < threshold) {
            m = (NextU64() >> 32) * span;
            low = static_cast<std::uint32_t>(m);
        }
    }
    return static_cast<std::int32_t>(static_cast<std::int64_t>(a) +
                                     static_cast<std::int64_t>(m >> 32));
}

float RandomGenerator::UnitFromBits(std::uint64_t bits) {
    // 24 bits fill a float's mantissa exactly; dividing by 2^24 - 1 (not 2^24) makes 1 reachable.
    constexpr float kTop = 16777215.0f;
    return static_cast<float>(bits >> 40) / kTop;
}

float RandomGenerator::RangeFromBits(float a, float b, std::uint64_t bits) {
    const double t = UnitFromBits(bits);
    // The two-sided form gives exactly a at t = 0 and exactly b at t = 1 (a + (b - a) * t can miss
    // b by rounding), and in double it cannot overflow for any pair of finite floats.
    const double v = static_cast<double>(a) * (1.0 - t) + static_cast<double>(b) * t;
    const float lo = std::min(a, b);
    const float hi = std::max(a, b);
    return std::clamp(static_cast<float>(v), lo, hi);
}

glm::vec3 RandomGenerator::InsideUnitSphere() {
    // Rejection from the enclosing cube: uniform in the ball, and the same number of draws on
    // every platform for the same seed. About 1.9 tries on average. x, y and z are drawn in
    // statements of their own: the order in which a call's arguments are evaluated is up to the
    // compiler, and a seed must give the same point with every compiler.
    for (;;) {
        const float x = Range(-1.0f, 1.0f);
        const float y = Range(-1.0f, 1.0f);
        const float z = Range(-1.0f, 1.0f);
        const glm::vec3 p(x, y, z);
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

RandomGenerator& Random::Shared() {
    static RandomGenerator generator;
    return generator;
}

}  // namespace Engine
