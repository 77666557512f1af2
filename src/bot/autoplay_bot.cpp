#include "bot/autoplay_bot.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <numbers>
#include <vector>

#include "combat/army.h"
#include "engine/physics/physics.h"
#include "engine/platform/headless_platform.h"
#include "engine/scene/scene_object.h"
#include "engine/time/time.h"
#include "input/input_controller.h"
#include "match/game_controller.h"

namespace App {
namespace {

// About a third of a second to "think" once the turn is open, four moves to drag, and up to
// three small moves that take out what the rounding to screen points put in.
constexpr int kThinkFrames = 20;
constexpr int kMoves = 4;
constexpr int kCorrections = 3;
// The search grid: a fan of directions from below level to past the vertical, toward the
// enemy (radians), and strengths up to the clamp.
constexpr int kAngles = 72;
constexpr int kStrengths = 20;
constexpr float kFanLow = -0.8f;
constexpr float kFanHigh = 1.9f;
// With no unit in reach, a support's hit points count as distance from a unit, this many
// points per world unit: a 9000-point top is never worth it while a rope is near.
constexpr float kHpPerWorldUnit = 100.0f;
// At skill 0: the spread of the angle (radians) and of the strength (fraction).
constexpr float kAngleNoise = 10.0f * std::numbers::pi_v<float> / 180.0f;
constexpr float kStrengthNoise = 0.2f;

bool InputOpen(const GameController* gc, const InputController* input) {
    return gc && input && gc->gameState == GameState::InBattle && gc->turn == Turn::Player &&
           !input->IsShot;
}

}  // namespace

AutoplayBot::AutoplayBot(Engine::Platform& platform, float skill, std::uint64_t seed)
    : platform_(platform), skill_(std::clamp(skill, 0.0f, 1.0f)), random_(seed) {}

float AutoplayBot::Gaussian() {
    // Box–Muller on our own generator: the same draws for the same seed everywhere.
    const float u1 = std::max(random_.Value(), 1e-7f);
    const float u2 = random_.Value();
    return std::sqrt(-2.0f * std::log(u1)) * std::cos(2.0f * std::numbers::pi_v<float> * u2);
}

glm::vec2 AutoplayBot::Noisy(glm::vec2 force, float maxForce) {
    const float miss = 1.0f - skill_;
    const float angle = std::atan2(force.y, force.x) + Gaussian() * kAngleNoise * miss;
    const float strength = std::clamp(
        glm::length(force) * (1.0f + Gaussian() * kStrengthNoise * miss), 0.0f, maxForce);
    return strength * glm::vec2(std::cos(angle), std::sin(angle));
}

std::optional<glm::vec2> AutoplayBot::PlanForce(const glm::vec3& from, float pushForce,
                                                float maxDrag) {
    prediction_.Capture();
    const float maxForce = pushForce * maxDrag;
    const glm::vec2 gravity = Engine::Physics::Gravity2D();
    const float step = Engine::Time::FixedDeltaTime();
    if (kept_ && prediction_.SameAsBefore() && kept_->from == from &&
        kept_->maxForce == maxForce && kept_->gravity == gravity && kept_->step == step)
        return kept_->force;
    kept_ = Plan{from, maxForce, gravity, step, Search(from, maxForce)};
    return kept_->force;
}

std::optional<glm::vec2> AutoplayBot::Search(const glm::vec3& from, float maxForce) {
    const auto& targets = prediction_.Targets();
    if (targets.empty()) return std::nullopt;

    // Throws over a grid of angles (a fan toward the enemy's side) and strengths; each cell
    // holds the target it touches first, or -1.
    glm::vec2 centre{0.0f};
    for (const auto& t : targets) centre += 0.5f * (t.lo + t.hi);
    centre /= static_cast<float>(targets.size());
    const float toward = centre.x >= from.x ? 0.0f : std::numbers::pi_v<float>;
    const float side = centre.x >= from.x ? 1.0f : -1.0f;
    std::vector<int> grid(static_cast<std::size_t>(kAngles * kStrengths), -1);
    const auto cell = [&](int a, int m) -> int& {
        return grid[static_cast<std::size_t>(a * kStrengths + m)];
    };
    const auto forceAt = [&](int a, int m) {
        const float t = static_cast<float>(a) / (kAngles - 1);
        const float angle = toward + side * (kFanLow + t * (kFanHigh - kFanLow));
        return glm::vec2(std::cos(angle), std::sin(angle)) *
               (maxForce * static_cast<float>(m + 1) / kStrengths);
    };
    std::vector<glm::vec2> forces(grid.size());
    for (int a = 0; a < kAngles; ++a)
        for (int m = 0; m < kStrengths; ++m)
            forces[static_cast<std::size_t>(a * kStrengths + m)] = forceAt(a, m);
    prediction_.PredictAll(from, forces, grid);
    if (std::none_of(grid.begin(), grid.end(), [](int t) { return t >= 0; })) return std::nullopt;

    // The throw whose neighbours hit the same target too, the one aim noise is least likely
    // to spoil: at a unit if any can be hit, a rope or plank otherwise; between equally safe
    // throws, the weaker unit (finishing one off brings the end nearer).
    const auto unitHp = [&](int target) {
        const auto& t = targets[static_cast<std::size_t>(target)];
        return t.kind == ThrowPrediction::Kind::Unit ? t.hp : -1;
    };
    const bool anyUnit =
        std::any_of(grid.begin(), grid.end(), [&](int t) { return t >= 0 && unitHp(t) >= 0; });
    // No unit in reach: the ones left hide behind their supports, so break the support
    // nearest to one of them (it is most likely what holds or shields it). A support that
    // would take many throws to break counts as farther away: a player leaves a formation's
    // unbreakable top alone and goes for the rope that a hidden unit hangs from, and keeps at
    // the one already worn down.
    std::vector<float> nearUnit(targets.size(), 0.0f);
    float nearest = 0.0f;
    if (!anyUnit) {
        const auto centreOf = [](const ThrowPrediction::Target& t) { return 0.5f * (t.lo + t.hi); };
        nearest = 1e9f;
        for (std::size_t i = 0; i < targets.size(); ++i) {
            float best = 1e9f;
            for (const auto& u : targets)
                if (u.kind == ThrowPrediction::Kind::Unit)
                    best = std::min(best, glm::length(centreOf(u) - centreOf(targets[i])));
            nearUnit[i] = best + static_cast<float>(targets[i].hp) / kHpPerWorldUnit;
        }
        for (const int t : grid)
            if (t >= 0) nearest = std::min(nearest, nearUnit[static_cast<std::size_t>(t)]);
    }
    // The grid inside a frame of cells that hold no target, as wide as a throw's neighbourhood
    // reaches: every neighbourhood then lies within it, and the frame counts for nothing.
    constexpr int kReach = 2;
    constexpr int kFramedWidth = kStrengths + 2 * kReach;
    std::vector<int> framed(static_cast<std::size_t>((kAngles + 2 * kReach) * kFramedWidth), -1);
    for (int a = 0; a < kAngles; ++a)
        std::copy_n(&cell(a, 0), kStrengths,
                    &framed[static_cast<std::size_t>((a + kReach) * kFramedWidth + kReach)]);
    constexpr float kNearSlack = 0.5f;  // world units
    int bestScore = -1, bestHp = 0;
    glm::vec2 bestForce{0.0f};
    for (int a = 0; a < kAngles; ++a)
        for (int m = 0; m < kStrengths; ++m) {
            const int target = cell(a, m);
            if (target < 0 || (anyUnit && unitHp(target) < 0)) continue;
            if (!anyUnit && nearUnit[static_cast<std::size_t>(target)] > nearest + kNearSlack)
                continue;
            int score = 0;
            const int* window = &framed[static_cast<std::size_t>(a * kFramedWidth + m)];
            for (int da = 0; da < 2 * kReach + 1; ++da, window += kFramedWidth)
                for (int dm = 0; dm < 2 * kReach + 1; ++dm) score += window[dm] == target;
            const int hp = anyUnit ? unitHp(target) : targets[static_cast<std::size_t>(target)].hp;
            if (score > bestScore || (score == bestScore && hp < bestHp)) {
                bestScore = score;
                bestHp = hp;
                bestForce = forceAt(a, m);
            }
        }
    return bestForce;
}

void AutoplayBot::AfterFrame() {
    const GameController* gc = GameController::Instance();
    const InputController* input = InputController::Instance();
    const bool open = InputOpen(gc, input);

    if (phase_ != Phase::Waiting && !open) {
        // The turn went away under the gesture (the match ended): let go and wait.
        platform_.ReleasePointer(lastScreen_);
        phase_ = Phase::Waiting;
        frames_ = 0;
        return;
    }
    switch (phase_) {
        case Phase::Waiting: {
            if (!open) {
                frames_ = 0;
                return;
            }
            if (++frames_ < kThinkFrames) return;
            const glm::ivec2 size = platform_.ScreenSize();
            pressScreen_ = {0.5f * static_cast<float>(size.x), 0.5f * static_cast<float>(size.y)};
            lastScreen_ = pressScreen_;
            platform_.PressPointer(pressScreen_);
            phase_ = Phase::Pressed;
            return;
        }
        case Phase::Pressed: {
            const Army* shooter = input->army.Get();
            if (!shooter || !shooter->posShot) {
                platform_.ReleasePointer(pressScreen_);  // no shooter: nothing is thrown
                phase_ = Phase::Waiting;
                frames_ = 0;
                return;
            }
            const glm::vec3 from = shooter->posShot->transform.Position();
            const float maxForce = input->pushForce * InputController::kMaxDrag;
            if (fixed_) {
                // The same drag whoever throws: the direction mirrored only by the side.
                const float side = from.x <= 0.0f ? 1.0f : -1.0f;
                wanted_ = maxForce * std::clamp(fixed_->strength, 0.0f, 1.0f) *
                          glm::vec2(side * std::cos(fixed_->angle), std::sin(fixed_->angle));
                moves_ = 0;
                phase_ = Phase::Dragging;
                return;
            }
            const std::optional<glm::vec2> plan =
                PlanForce(from, input->pushForce, InputController::kMaxDrag);
            // Nothing in reach: the longest throw up and over toward the enemy's side.
            const float toward = from.x <= 0.0f ? 1.0f : -1.0f;
            wanted_ =
                plan ? Noisy(*plan, maxForce) : maxForce * glm::normalize(glm::vec2(toward, 1.0f));
            moves_ = 0;
            phase_ = Phase::Dragging;
            [[fallthrough]];
        }
        case Phase::Dragging: {
            const float push = input->pushForce != 0.0f ? input->pushForce : 1.0f;
            // The finger goes the other way from the throw, measured as the game measures it.
            if (moves_ < kMoves) {
                ++moves_;
                const float t = static_cast<float>(moves_) / kMoves;
                lastScreen_ = pressScreen_ + input->ScreenDragFor(-wanted_ / push * t);
                platform_.MovePointer(lastScreen_);
                return;
            }
            const glm::vec2 error = wanted_ - input->Force();
            if (glm::length(error) > 1e-3f && moves_ < kMoves + kCorrections) {
                ++moves_;
                lastScreen_ += input->ScreenDragFor(-error / push);
                platform_.MovePointer(lastScreen_);
                return;
            }
            platform_.ReleasePointer(lastScreen_);
            ++shots_;
            phase_ = Phase::Waiting;
            frames_ = 0;
            return;
        }
    }
}

}  // namespace App
