#pragma once
// The enemy's aim: a random living player unit, and a random offset from its position that
// makes the stone miss as often as it does. No aiming skill: the enemy's accuracy is the
// offset alone. The level controller's enemy attack throws the shot (shot.h) with this aim.

#include <optional>

#include "level/shot.h"

namespace Engine {
class SceneObject;
}

namespace EnemyAim {

// The aim offset from the target's position, world units: not centred on zero.
inline constexpr float kMissMinX = -8.0f;
inline constexpr float kMissMaxX = 5.0f;
inline constexpr float kMissMinY = -3.0f;
inline constexpr float kMissMaxY = 1.0f;

// At the target drawn (a player unit), with the offset drawn now; none without a target (the
// match ended during the attack's waits), and then nothing is thrown and nothing drawn.
std::optional<ShotAim> At(Engine::SceneObject* target);

}  // namespace EnemyAim
