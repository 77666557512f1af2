#pragma once
// IMatch: the match as the pieces below its controller see it. The game controller (match/) is
// its one implementation and the one owner of the state it shows; the camera, the projectiles,
// the kill plane, the level and the input sit below that controller, so they read the state here
// and bring about the moments that start with them through it: the opening hands out the first
// turn, a throw runs, a projectile leaves its hand, a shot hits or misses.
//
// Nothing looks the match up: the scene builder hands each part the controller when it builds
// it (an `Engine::Ref<IMatch> match`, which tests empty once the controller is gone), and a
// shooter hands it on to its projectile.

#include <cstdint>
#include <glm/vec3.hpp>
#include <string_view>

#include "data/types.h"
#include "engine/routine/routine.h"

namespace Engine {
class SceneObject;
}

// An opposing contact of a projectile, as the projectile reports it once it has raised its hit
// event: what it hit, and the damage its shooter's stats deal to that kind of piece.
struct ShotHitReport {
    Turn side = Turn::None;  // the shooter's
    std::string_view tag;
    std::int32_t damage = 0;
    Engine::SceneObject& struck;
    glm::vec3 at{0.0f};  // the projectile's position, where the hit shows
};

class IMatch {
public:
    // Whether a battle runs, and whose turn it is.
    virtual GameState State() const = 0;
    virtual Turn CurrentTurn() const = 0;
    // Whether a second person throws the enemy's side (two players on one screen): the enemy's
    // attack stays off and the input takes the enemy's turns too.
    virtual bool TwoPlayers() const = 0;

    // The opening's first turn: written without a turn-change announcement, so nothing moves
    // the cameras away from the battle camera on the shooter's side.
    virtual void TurnBegun(Turn turn) = 0;
    // A throw (the player's, from the release) or the enemy's attack: it runs as a routine of
    // the match, so a restart stops it with the rest of the turn.
    virtual void StartShot(Engine::Routine shot) = 0;
    // A projectile is about to be spawned: the shot has not hit yet.
    virtual void ShotFired() = 0;
    // A shot's end, reported by the projectile (a hit) or the kill plane (a miss) after it has
    // raised its event: the controller runs the rest of the turn, step by step.
    virtual void ShotHit(const ShotHitReport& hit) = 0;
    virtual void ShotMissed() = 0;

protected:
    IMatch() = default;
    IMatch(const IMatch&) = default;
    IMatch& operator=(const IMatch&) = default;
    ~IMatch() = default;
};
