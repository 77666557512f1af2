#pragma once
// The game's five events. Each event object belongs to its raiser and is reused from raise to
// raise: the raiser overwrites the fields, then raises the same object again.

#include <cstdint>

#include "core/events/game_event.h"
#include "data/types.h"

// A unit died. Id is the unit's instance id, teamType its side; both set once, when the unit
// is given its stats.
class ArmyDieEvent : public Corvane::Core::Runtime::EventManager::GameEvent {
public:
    std::int32_t Id = 0;
    TeamType teamType = TeamType::None;
};

// The turn passed to `turn`.
class ChangeTurnEvent : public Corvane::Core::Runtime::EventManager::GameEvent {
public:
    Turn turn = Turn::None;
};

// The match is over; IsWin when the player won.
class EndGameEvent : public Corvane::Core::Runtime::EventManager::GameEvent {
public:
    bool IsWin = false;
};

// A projectile fell into the kill plane during the turn of `turn`.
class MissedShotEvent : public Corvane::Core::Runtime::EventManager::GameEvent {
public:
    Turn turn = Turn::None;
};

// A projectile hit a unit, rope or plank of the other side.
class ShotHitEvent : public Corvane::Core::Runtime::EventManager::GameEvent {};
