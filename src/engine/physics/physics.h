#pragma once
// Physics: the settings every physics world of the game reads — the one gravity setting, the
// layer collision matrix — and the facts other code predicts the simulation with.
//
// Play happens in the x–y plane. The game's "3D" gravity and the "2D-physics gravity" that the
// trajectory preview reads are one setting here, so a preview always matches the throw it
// draws. Changes take effect before the next physics step of every world.

#include <array>
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace Engine {

class Physics {
public:
    static constexpr int kLayerCount = 32;

    // The solver iterations each Box2D step actually runs. Box2D's usual 3 position passes let
    // a rope chain whipped by a heavy swinging load (or by a rebind that yanks its end) tear
    // apart at its joints for good; 10 pull it back together within a few steps, and Box2D
    // stops early once every joint is within tolerance, so a calm world pays for few of them.
    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 10;

    // World units per second squared; (0, -9.81, 0) until changed. z is ignored by the
    // simulation and reads back as set.
    static glm::vec3 Gravity();
    static void SetGravity(const glm::vec3& gravity);
    // The same setting as Gravity(), as the 2D-physics reading of the trajectory preview.
    static glm::vec2 Gravity2D();

    // Whether objects on layers a and b meet (touch or trigger). Symmetric; every pair meets
    // until told otherwise. Layers outside [0, kLayerCount) are a programmer's mistake.
    static void SetLayersCollide(int a, int b, bool collide);
    static bool LayersCollide(int a, int b);
    // Back to the defaults: gravity (0, -9.81), every layer pair meeting.
    static void ResetSettings();

    // Seconds of game time per physics step.
    static float FixedDeltaTime();
    // What a prediction that divides the fixed step by "the solver's default velocity
    // iteration count" must use to reproduce our integration: Box2D integrates a body once per
    // step (the iterations only solve constraints), so the honest count is 1.
    static constexpr int DefaultSolverVelocityIterations() { return 1; }

    // Grows on every change of the matrix, so worlds know to re-filter their shapes.
    static std::uint64_t LayerMatrixGeneration();
};

}  // namespace Engine
