#pragma once
// Seeded random numbers that replay the same match for the same seed on every platform and
// compiler: xoshiro256** seeded through splitmix64, with our own mapping from raw bits to
// ranges (the standard distributions differ between library versions).

#include <array>
#include <cstdint>
#include <glm/vec3.hpp>

namespace Engine {

class RandomGenerator {
public:
    // What a generator holds when nobody seeded it.
    static constexpr std::uint64_t kDefaultSeed = 0x5eed;
    explicit RandomGenerator(std::uint64_t seed = kDefaultSeed) { Seed(seed); }

    void Seed(std::uint64_t seed);
    std::uint64_t NextU64();

    // Integer in [a, b); every value equally likely. b <= a returns a and draws nothing.
    std::int32_t Range(std::int32_t a, std::int32_t b);
    // Float in the closed range between a and b (either order); both ends can come out.
    float Range(float a, float b) { return RangeFromBits(a, b, NextU64()); }
    // Float in [0, 1], both ends included.
    float Value() { return UnitFromBits(NextU64()); }
    // A point drawn uniformly from the ball of radius 1 (length <= 1).
    glm::vec3 InsideUnitSphere();

    // The bits -> float mappings, exposed so their ends can be checked exactly: the top 24 bits
    // give 2^24 evenly spaced values, all bits clear -> 0, all set -> 1.
    static float UnitFromBits(std::uint64_t bits);
    static float RangeFromBits(float a, float b, std::uint64_t bits);

private:
    std::array<std::uint64_t, 4> state_{};
};

// The one engine-wide generator (--seed) the game draws from.
class Random {
public:
    static void InitState(std::uint64_t seed) { Shared().Seed(seed); }
    static RandomGenerator& Shared();

    static std::int32_t Range(std::int32_t a, std::int32_t b) { return Shared().Range(a, b); }
    static float Range(float a, float b) { return Shared().Range(a, b); }
    static float Value() { return Shared().Value(); }
    static glm::vec3 InsideUnitSphere() { return Shared().InsideUnitSphere(); }
};

}  // namespace Engine
