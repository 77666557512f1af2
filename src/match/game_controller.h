#pragma once
// GameController: the state of the match — whether a battle runs (`gameState`) and whose turn
// it is (`turn`). It loads levels (clearing the old one, then building the new one two frame
// ends later), passes the turn after a shot (at once after a miss, 1 s after a hit, 2 s after a
// call without a recorded hit), announces every turn change, and steps the level number.
//
// It is the one writer of `gameState`, `turn` and `IsHit`: everything else reads them (here,
// or through IMatch from below) and moves the match on through the named transitions — the
// fight started, the first turn begun, a turn changed, a shot fired, a shot's hit or miss
// (reported once, on the bus), the match ended.

#include <memory>

#include "battle/i_match.h"
#include "core/singleton/singleton.h"
#include "data/types.h"
#include "engine/routine/routine.h"
#include "engine/scene/ref.h"

class ChangeTurnEvent;
class EndGameEvent;
class LevelController;
class MissedShotEvent;
class ShotHitEvent;

class GameController : public Corvane::Core::Runtime::Singleton::Singleton<GameController>,
                       public IMatch {
public:
    GameController() = default;
    GameController(const GameController& other);

    void Init() override;
    void OnEnable() override;
    void OnStart() override;

    void LoadLevel();
    void NextLevel();
    void PreviousLevel();
    void Reset();
    void ChangeGameState(GameState state);
    void ChangeTurn(Turn _turn);
    // The turn passes to the other side now; with no turn (before a battle's first turn, or
    // after a level load) nothing happens.
    void SetTurn();
    // The turn passes after a pause, unless a change is already pending.
    void SetTurnCrt();

    Engine::Routine IeLoadLevel();

    // The fight button's action: the battle runs, with no turn until the opening hands one out.
    void FightStarted();
    // A restart drops the shot in flight: its hit is forgotten with it.
    void ShotAbandoned();

    // IMatch.
    GameState State() const override { return gameState; }
    Turn CurrentTurn() const override { return turn; }
    bool TwoPlayers() const override { return twoPlayers; }
    LevelController* Level() const override;
    void TurnBegun(Turn _turn) override;
    void ShotFired() override;

    Engine::Ref<LevelController> levelController;
    GameState gameState = GameState::PreBattle;
    Turn turn = Turn::None;
    std::shared_ptr<ChangeTurnEvent> changeTurnEvent;
    bool IsHit = false;
    // Two players on one screen (the title's 2 PLAYERS): chosen before the fight, kept for the
    // rest of the run. Off, the match plays as it always has.
    bool twoPlayers = false;

    // Whether a turn change is pending.
    bool TurnChangePending() const { return static_cast<bool>(crtSetTurn); }

private:
    Engine::Routine IeSetTurn();
    void DestroyFakeShepere();
    // A shot's outcome, as its projectile or the kill plane raised it. Both run after every
    // other reaction to the moment (the units' laughter draws random numbers first).
    void ShotHitCallback(const ShotHitEvent& e);
    void MissedShotCallback(const MissedShotEvent& e);
    void EndGameCallback(const EndGameEvent& e);

    Engine::RoutineHandle crtSetTurn;
};
