#pragma once
// GameController: the state of the match — whether a battle runs (`gameState`) and whose turn
// it is (`turn`). It loads levels (clearing the old one, then building the new one two frame
// ends later), passes the turn after a shot (at once after a miss, 1 s after a hit, 2 s after a
// call without a recorded hit), announces every turn change, and steps the level number.
//
// It is the one writer of `gameState`, `turn`, `twoPlayers` and `IsHit`: everything else reads
// them (here, or through IMatch from below; what only shows keeps the status the
// StatusChanged hook tells it, emitted by the one setter the first three are written through) and moves the match on through the named transitions — the
// fight started, the first turn begun, a turn changed, a shot fired, a shot's hit or miss, the
// match ended.
//
// The end of a turn, as one list of steps. The projectile and the kill plane raise their events
// and report to the controller; everything after that runs here, in this order (each step
// emits MatchHooks::TurnStepped, so the order can be watched and is pinned by a test):
//
//   step           run by                               what happens
//   -------------  -----------------------------------  ----------------------------------------
//   Hit            ShotHitCallback (the projectile's    IsHit <- true
//                  ShotHitEvent, raised on each
//                  opposing contact)
//   Damage         ShotHit (the projectile's report)    the Hit hook; TakeDamage of the piece
//                                                       hit; the hit effect where the
//                                                       projectile is
//   Pause          ShotHit                              SetTurnCrt: the turn passes 1 s later
//                                                       (2 s without a recorded hit); a change
//                                                       already pending absorbs this one
//   Miss           ShotMissed (the kill plane's report, the missed side has laughed (every unit
//                  after its MissedShotEvent)           drew its laugh value); no pause
//   TurnChange     SetTurn -> ChangeTurn, after the     `turn` written, ChangeTurnEvent raised:
//                  pause or at once after a miss        the referee points the battle camera at
//                                                       the new side and, on the enemy's turn,
//                                                       starts its attack (the shooter drawn now)
//   InputReopened  ChangeTurn                           the input takes one shot: on the
//                                                       player's turn, and on the enemy's with
//                                                       two players
//
// So a miss draws the laughs before the enemy's shooter, and a hit's damage lands before the
// pause starts. What leads up to a turn's end runs as this controller's routines too — the
// fight's wait for the frame's end, the cameras' opening, each throw from the attack to the
// launch, each enemy attack (StartShot) — so Restart stops all of it at once. A plain level load
// lets a pending turn change find no turn (SetTurn does nothing with `turn` None).

#include <memory>

#include "battle/i_match.h"
#include "battle/match_hooks.h"
#include "core/singleton/singleton.h"
#include "data/types.h"
#include "engine/routine/routine.h"
#include "engine/scene/ref.h"

class ChangeTurnEvent;
class EndGameEvent;
class LevelController;
class ShotHitEvent;

class GameController : public Corvane::Core::Runtime::Singleton::Singleton<GameController>,
                       public IMatch {
public:
    GameController() = default;
    GameController(const GameController& other);
    GameController& operator=(const GameController&) = delete;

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

    // The fight button's action: at the end of this frame, FightStarted.
    void Fight();
    // The battle runs, with no turn until the cameras' opening, started now, hands one out.
    void FightStarted();
    // Restarting the level being played, at any moment of a match: a projectile in the air, a
    // throw about to leave the hand, the enemy aiming, the opening's cameras moving, a turn
    // change pending, a level loading half done, the result shown. All of those run as this
    // controller's routines, so they stop together (a stopped throw never spawns, a stopped
    // turn change never passes); the shot's hit is forgotten, the drag in progress dropped, and
    // the ordinary level loading then removes projectiles and decoys and builds the same level
    // number again.
    void Restart();

    // IMatch.
    GameState State() const override { return gameState; }
    Turn CurrentTurn() const override { return turn; }
    bool TwoPlayers() const override { return twoPlayers; }
    void TurnBegun(Turn _turn) override;
    void StartShot(Engine::Routine shot) override;
    void ShotFired() override;
    void ShotHit(const ShotHitReport& hit) override;
    void ShotMissed() override;

    // The turn written as it is, announcing nothing on the bus (the level load's and the
    // fight's None, a test's setting); the match's own changes go through ChangeTurn.
    void WriteTurn(Turn _turn);
    // Two players on one screen (the title's 2 PLAYERS): chosen before the fight, kept for the
    // rest of the run. Off, the match plays as it always has.
    void SetTwoPlayers(bool on);

private:
    // Written only through Write, which tells the observers (MatchHooks::StatusChanged).
    MatchStatus status_;

public:
    Engine::Ref<LevelController> levelController;
    // The status, to read: ChangeGameState, WriteTurn / ChangeTurn and SetTwoPlayers write it.
    const GameState& gameState = status_.state;
    const Turn& turn = status_.turn;
    const bool& twoPlayers = status_.twoPlayers;
    std::shared_ptr<ChangeTurnEvent> changeTurnEvent;
    bool IsHit = false;

    // Whether a turn change is pending.
    bool TurnChangePending() const { return static_cast<bool>(crtSetTurn); }

private:
    Engine::Routine IeSetTurn();
    Engine::Routine IeSetFight();
    void DestroyFakeShepere();
    void ShotHitCallback(const ShotHitEvent& e);
    void EndGameCallback(const EndGameEvent& e);
    void ReopenInput(Turn _turn);
    void Step(TurnStep step) const;
    void Write(const MatchStatus& next);

    Engine::RoutineHandle crtSetTurn;
};
