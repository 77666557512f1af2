#pragma once
// GameController: the state of the match — whether a battle runs (`gameState`) and whose turn
// it is (`turn`). It loads levels (clearing the old one, then building the new one two frame
// ends later), passes the turn after a shot (at once after a miss, 1 s after a hit, 2 s after a
// call without a recorded hit), announces every turn change, and steps the level number.

#include <memory>

#include "core/singleton/singleton.h"
#include "data/types.h"
#include "engine/routine/routine.h"
#include "engine/scene/ref.h"

class ChangeTurnEvent;
class EndGameEvent;
class LevelController;
class ShotHitEvent;

class GameController : public Corvane::Core::Runtime::Singleton::Singleton<GameController> {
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

    Engine::Ref<LevelController> levelController;
    GameState gameState = GameState::PreBattle;
    Turn turn = Turn::None;
    std::shared_ptr<ChangeTurnEvent> changeTurnEvent;
    bool IsHit = false;

    // Whether a turn change is pending.
    bool TurnChangePending() const { return static_cast<bool>(crtSetTurn); }

private:
    Engine::Routine IeSetTurn();
    void DestroyFakeShepere();
    void ShotHitCallback(const ShotHitEvent& e);
    void EndGameCallback(const EndGameEvent& e);

    Engine::RoutineHandle crtSetTurn;
};
