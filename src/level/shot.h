#pragma once
// Shot: one throw of either side, from the shooter's attack to its projectile in the air — the
// one path both the player's release and the enemy's attack take. The shooter attacks at once;
// 0.8 s later its side's projectile (the player's Egg, the enemy's Stone) is spawned at the
// shooter's firing point, the match is told a shot is out, the camera follows the projectile
// and it is set off: pushed with the player's force, or steered at the enemy's target.
//
// What the throw needs is taken at the attack: a shooter that falls into the kill plane during
// the wait still throws, from where its hand was, with its stats. The aim is asked for just
// before the spawn, so the enemy draws its target then; no aim calls the throw off.

#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <optional>

#include "battle/i_match.h"
#include "data/types.h"
#include "engine/routine/routine.h"
#include "engine/scene/ref.h"

namespace Engine {
class SceneObject;
}
class Army;
class ObjectPooler;

struct ShotAim {
    glm::vec2 force{0.0f};                    // the player's throw: the push
    Engine::Ref<Engine::SceneObject> target;  // the enemy's throw: steered at it...
    glm::vec3 miss{0.0f};                     // ...plus this offset from its position
};

namespace Shot {

// The projectile each side throws.
BulletType ProjectileOf(TeamType side);

// Whoever shoots (the input, the enemy's attack) hands the routine to the match to run
// (IMatch::StartShot), so a restart stops the throw with the rest of the turn.
Engine::Routine Throw(Engine::Ref<IMatch> match, std::shared_ptr<const ObjectPooler> pooler,
                      Engine::Ref<Army> shooter, TeamType side,
                      std::function<std::optional<ShotAim>()> aim);

}  // namespace Shot
