#pragma once
// AutoplayBot: plays the player's side of a headless match the way a player does — through the
// platform's pointer events only (press, several moves, release), which reach the game through
// the touch service. On each player turn it waits a moment, presses, and once the game has
// picked the shooter it chooses a drag: among throws from the shooter's firing point whose
// predicted flight (throw_prediction.h) touches a living enemy unit, rope or plank first, it
// takes units over supports and, among those, the throw whose neighbours on the search grid hit
// the same thing (the one aim noise is least likely to spoil); with no unit in reach it breaks
// the support nearest a unit left. Skill sets that noise: 1 throws exactly what it planned, 0
// scatters the angle by about 10° and the strength by about 20 %.
//
// Drive it between frames: Application::Frame(), then AfterFrame(), which queues the pointer
// events of the next frame. It reads the match only to decide where to touch.

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>

#include "bot/throw_prediction.h"
#include "engine/random/random.h"

namespace Engine {
class Platform;
}

namespace App {

// One drag repeated every turn, as a player who memorised a move makes it: the direction of
// the throw (radians above the horizontal, toward the enemy's side) and its strength (a
// fraction of the longest drag).
struct FixedThrow {
    float angle = 0.0f;
    float strength = 1.0f;
};

class AutoplayBot {
public:
    static constexpr float kDefaultSkill = 0.75f;

    AutoplayBot(Engine::Platform& platform, float skill, std::uint64_t seed);

    void AfterFrame();

    // The force it would throw from `from` now, before noise, or nullopt when no throw in reach
    // touches an enemy target.
    std::optional<glm::vec2> PlanForce(const glm::vec3& from, float pushForce, float maxDrag);

    std::uint32_t Shots() const { return shots_; }

    // From now on every throw is this drag, aimed at nothing (the balance tool's probe for
    // throws that win alone).
    void ThrowAlways(const FixedThrow& drag) { fixed_ = drag; }

private:
    enum class Phase { Waiting, Pressed, Dragging };

    glm::vec2 Noisy(glm::vec2 force, float maxForce);
    float Gaussian();
    std::optional<glm::vec2> Search(const glm::vec3& from, float maxForce);

    Engine::Platform& platform_;
    float skill_;
    Engine::RandomGenerator random_;
    ThrowPrediction prediction_;
    // The last plan and what it was made for: while the enemy has not moved and the throw
    // starts from the same point at the same strength, the search would find it again.
    struct Plan {
        glm::vec3 from{0.0f};
        float maxForce = 0.0f;
        glm::vec2 gravity{0.0f};
        float step = 0.0f;
        std::optional<glm::vec2> force;
    };
    std::optional<Plan> kept_;

    Phase phase_ = Phase::Waiting;
    int frames_ = 0;  // frames spent in the phase
    int moves_ = 0;   // moves made while dragging
    glm::vec2 pressScreen_{0.0f};
    glm::vec2 wanted_{0.0f};  // the force to leave the gesture with
    glm::vec2 lastScreen_{0.0f};
    std::uint32_t shots_ = 0;
    std::optional<FixedThrow> fixed_;
};

}  // namespace App
