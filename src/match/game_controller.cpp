#include "match/game_controller.h"

#include "battle/game_events.h"
#include "battle/match_hooks.h"
#include "camera/camera_controller.h"
#include "combat/bullet.h"
#include "combat/fake_shepre.h"
#include "combat/i_health.h"
#include "combat/object_pooler.h"
#include "core/events/event_manager.h"
#include "core/utils/wait_utils.h"
#include "data/game_data.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/scene_object.h"
#include "input/input_controller.h"
#include "input/trajectory.h"
#include "level/level_controller.h"
#include "match/game_manager.h"

using Corvane::Core::Runtime::EventManager::EventManager;
using Corvane::Core::Runtime::Utils::WaitUtils;

// A copy made from a template is a controller of its own: it gets its own event in Init and
// has no turn change pending.
GameController::GameController(const GameController& other)
    : Singleton(other),
      status_(other.status_),
      levelController(other.levelController),
      IsHit(other.IsHit) {}

void GameController::Init() {
    changeTurnEvent = std::make_shared<ChangeTurnEvent>();
}

void GameController::OnEnable() {
    auto& bus = EventManager::Instance();
    bus.AddListener(this, &GameController::EndGameCallback);
    bus.AddListener(this, &GameController::ShotHitCallback);
}

void GameController::Fight() {
    StartRoutine(IeSetFight());
}

Engine::Routine GameController::IeSetFight() {
    co_await WaitUtils::WaitForFrame;
    FightStarted();
}

void GameController::FightStarted() {
    ChangeGameState(GameState::InBattle);
    WriteTurn(Turn::None);
    if (CameraController* cameras = CameraController::Instance())
        StartRoutine(cameras->IeSetCamStart());
}

void GameController::Restart() {
    StopAllRoutines();
    IsHit = false;
    if (InputController* input = InputController::Instance()) input->CancelAim();
    LoadLevel();
}

void GameController::StartShot(Engine::Routine shot) {
    StartRoutine(std::move(shot));
}

void GameController::TurnBegun(Turn _turn) {
    WriteTurn(_turn);
    MatchHooks::TurnWritten().Emit(_turn, false);
}

void GameController::ShotFired() {
    IsHit = false;
}

void GameController::OnStart() {
    StartRoutine(IeLoadLevel());
}

void GameController::LoadLevel() {
    StartRoutine(IeLoadLevel());
}

void GameController::NextLevel() {
    if (GameManager* gm = GameManager::Instance(); gm && gm->PlayerProfile)
        gm->PlayerProfile->AddLevel(1);
    StartRoutine(IeLoadLevel());
}

void GameController::PreviousLevel() {
    if (GameManager* gm = GameManager::Instance(); gm && gm->PlayerProfile)
        gm->PlayerProfile->AddLevel(-1);
    StartRoutine(IeLoadLevel());
}

void GameController::Reset() {
    if (levelController) levelController->Reset();
}

void GameController::ChangeGameState(GameState state) {
    MatchStatus next = status_;
    next.state = state;
    Write(next);
}

void GameController::WriteTurn(Turn _turn) {
    MatchStatus next = status_;
    next.turn = _turn;
    Write(next);
}

void GameController::SetTwoPlayers(bool on) {
    MatchStatus next = status_;
    next.twoPlayers = on;
    Write(next);
}

void GameController::Write(const MatchStatus& next) {
    if (next == status_) return;
    status_ = next;
    MatchHooks::StatusChanged().Emit(status_);
}

void GameController::Step(TurnStep step) const {
    MatchHooks::TurnStepped().Emit(step, turn);
}

void GameController::ChangeTurn(Turn _turn) {
    WriteTurn(_turn);
    if (!changeTurnEvent) changeTurnEvent = std::make_shared<ChangeTurnEvent>();
    changeTurnEvent->turn = _turn;
    MatchHooks::TurnWritten().Emit(_turn, true);
    EventManager::Instance().Raise(*changeTurnEvent);
    Step(TurnStep::TurnChange);
    ReopenInput(_turn);
}

// Also after the match has ended: a pending turn change that completes then still reopens it.
void GameController::ReopenInput(Turn _turn) {
    if (!(_turn == Turn::Player || (_turn == Turn::Enemy && twoPlayers))) return;
    if (InputController* input = InputController::Instance()) input->IsShot = false;
    Step(TurnStep::InputReopened);
}

void GameController::SetTurn() {
    if (turn == Turn::Enemy) {
        ChangeTurn(Turn::Player);
    } else if (turn == Turn::Player) {
        ChangeTurn(Turn::Enemy);
    }
}

void GameController::SetTurnCrt() {
    if (!GetSceneObject().ActiveInHierarchy() || crtSetTurn) return;
    crtSetTurn = StartRoutine(IeSetTurn());
}

Engine::Routine GameController::IeSetTurn() {
    if (IsHit) {
        co_await WaitUtils::Wait1Sec;
    } else {
        co_await WaitUtils::Wait2Secs;
    }
    SetTurn();
    crtSetTurn.Reset();
}

void GameController::DestroyFakeShepere() {
    for (FakeShepre* decoy : Engine::FindActive<FakeShepre>())
        Engine::Destroy(decoy->GetSceneObject());
    // Projectiles left from the finished match (an enemy stone spawned while the match ended,
    // or a throw still in the air) go with the decoys: they would otherwise hit the new level
    // or pass its turn.
    for (Bullet* bullet : Engine::FindActive<Bullet>()) Engine::Destroy(bullet->GetSceneObject());
}

void GameController::ShotHitCallback(const ShotHitEvent& /*e*/) {
    IsHit = true;
    Step(TurnStep::Hit);
}

// Every opposing contact is resolved in full; the turn passes 1 s after the first however many
// follow (a change already pending ignores the rest).
void GameController::ShotHit(const ShotHitReport& hit) {
    MatchHooks::Hit().Emit(hit.side, hit.tag, hit.damage, hit.struck);
    if (auto* health = hit.struck.GetComponent<IHealth>()) health->TakeDamage(hit.damage);
    if (const GameManager* gm = GameManager::Instance(); gm && gm->pooler)
        gm->pooler->SpawnEffect(EffectType::Hit, hit.at, nullptr);
    Step(TurnStep::Damage);
    SetTurnCrt();
    Step(TurnStep::Pause);
}

// A miss passes the turn at once, without the pause that follows a hit.
void GameController::ShotMissed() {
    Step(TurnStep::Miss);
    SetTurn();
}

void GameController::EndGameCallback(const EndGameEvent& /*e*/) {
    ChangeGameState(GameState::PreBattle);
}

Engine::Routine GameController::IeLoadLevel() {
    co_await WaitUtils::WaitForFrame;
    DestroyFakeShepere();
    if (InputController* input = InputController::Instance()) {
        input->IsShot = false;
        input->CancelAim();
    }
    if (CameraController* cameras = CameraController::Instance()) {
        cameras->SetCamBulletPlayerPos();
        cameras->SetActiveCamPlayer();
    }
    ChangeGameState(GameState::PreBattle);
    WriteTurn(Turn::None);
    if (levelController) levelController->Reset();

    co_await WaitUtils::WaitForFrame;
    const GameManager* gm = GameManager::Instance();
    if (!gm || !gm->PlayerProfile || !levelController) co_return;
    // The one read of the game data for this level: the record is chosen from it and both
    // formations are built from it.
    const std::shared_ptr<GameData> data = gm->gameData;
    if (!data) co_return;
    const std::shared_ptr<LevelData> level =
        data->GetCurrentLevelData(gm->PlayerProfile->GameLevel);
    if (!level) co_return;
    levelController->GenerateLevelData(data, *level, gm->difficulty);
    MatchHooks::LevelLoaded().Emit(gm->PlayerProfile->GameLevel, *level);
}
