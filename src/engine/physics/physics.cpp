/*
 * Holds the process-wide gravity and layer matrix behind static functions. The matrix is one
 * 32-bit mask per layer, and a change updates the masks of both layers, so a lookup needs only
 * one. Before a step, each physics world compares gravity and the generation number with its own
 * copies and refilters its fixtures when the number differs.
 */
#include "engine/physics/physics.h"

#include <cassert>

#include "engine/time/time.h"

namespace Engine {

namespace {

struct Settings {
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};
    std::array<std::uint32_t, Physics::kLayerCount> collides{};
    std::uint64_t matrixGeneration = 1;

    Settings() { collides.fill(0xffffffffu); }
};

Settings& TheSettings() {
    static Settings s;
    return s;
}

bool ValidLayer(int l) {
    return l >= 0 && l < Physics::kLayerCount;
}

}  // namespace

glm::vec3 Physics::Gravity() {
    return TheSettings().gravity;
}
void Physics::SetGravity(const glm::vec3& gravity) {
    TheSettings().gravity = gravity;
}
glm::vec2 Physics::Gravity2D() {
    return {TheSettings().gravity.x, TheSettings().gravity.y};
}

void Physics::SetLayersCollide(int a, int b, bool collide) {
    assert(ValidLayer(a) && ValidLayer(b) && "SetLayersCollide: layers are 0..31");
    if (!ValidLayer(a) || !ValidLayer(b)) return;
    Settings& s = TheSettings();
    // For layers 3 and 5, bit 5 changes in mask 3 and bit 3 in mask 5.
    const std::uint32_t bitA = 1u << a, bitB = 1u << b;
    const bool was = (s.collides[a] & bitB) != 0;
    // Leaving the generation alone here spares every world a needless refilter.
    if (was == collide) return;
    if (collide) {
        s.collides[a] |= bitB;
        s.collides[b] |= bitA;
    } else {
        s.collides[a] &= ~bitB;
        s.collides[b] &= ~bitA;
    }
    ++s.matrixGeneration;
}

bool Physics::LayersCollide(int a, int b) {
    if (!ValidLayer(a) || !ValidLayer(b)) return false;
    return (TheSettings().collides[a] & (1u << b)) != 0;
}

void Physics::ResetSettings() {
    Settings& s = TheSettings();
    // The counter must survive the reset: back at 1 it could equal the number a world last saw,
    // and that world would keep its old filtering.
    const std::uint64_t generation = s.matrixGeneration;
    s = Settings{};
    s.matrixGeneration = generation + 1;
}

float Physics::FixedDeltaTime() {
    return Time::kFixedDeltaTime;
}

std::uint64_t Physics::LayerMatrixGeneration() {
    return TheSettings().matrixGeneration;
}

}  // namespace Engine
