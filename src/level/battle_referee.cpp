// The battle referee of LevelController: it keeps each side's register of living units as
// units die, shows the counts, announces the end when a register empties, and answers every
// turn change by pointing the battle camera at the side whose turn it is and, on the enemy's
// turn, starting its attack (the game controller reopens the input right after, see its step list).

#include "battle/game_events.h"
#include "battle/match_hooks.h"
#include "camera/camera_controller.h"
#include "combat/army.h"
#include "combat/bar.h"
#include "combat/vines.h"
#include "core/events/event_manager.h"
#include "engine/devices/input.h"
#include "engine/scene/scene_object.h"
#include "engine/view/virtual_camera.h"
#include "level/level_controller.h"

using Corvane::Core::Runtime::EventManager::EventManager;

void LevelController::SubscribeReferee() {
    // Never unsubscribed: the bus skips the handlers of a destroyed controller, and enabling it
    // again finds them already there.
    auto& bus = EventManager::Instance();
    bus.AddListener(this, &LevelController::ArmyDieCallback);
    bus.AddListener(this, &LevelController::ChangeTurnEventCallback);
}

void LevelController::ArmyDieCallback(const ArmyDieEvent& e) {
    if (e.teamType == TeamType::None) return;
    ArmyDict& register_ = SideOf(e.teamType).alive;
    register_.erase(e.Id);
    MatchHooks::UnitsLeft().Emit(e.teamType, static_cast<std::int32_t>(register_.size()));
    // Decided by this death's register alone: a second death on an emptied side announces the
    // end again, and the later announcement is the one the panel shows.
    if (register_.empty() && endGameEvent) {
        HideHitPointBars();
        endGameEvent->IsWin = e.teamType != TeamType::Player;
        MatchHooks::Ended().Emit(endGameEvent->IsWin);
        EventManager::Instance().Raise(*endGameEvent);
    }
}

// The result panel is what the player reads now: the bars left shown by the fight (on a rope
// whose plank broke away, on a survivor) would peek out beside it.
void LevelController::HideHitPointBars() {
    const auto hide = [](const Engine::Ref<Engine::SceneObject>& bar) {
        if (bar) bar->SetActive(false);
    };
    for (const Engine::Ref<Engine::SceneObject>& side : {parentPlayer, parentEnemy}) {
        if (!side) continue;
        for (const auto& piece : side->Children()) {
            if (const Army* unit = piece->GetComponent<Army>()) hide(unit->hpBar);
            if (const Vines* rope = piece->GetComponent<Vines>()) hide(rope->hpBar);
            if (const Bar* plank = piece->GetComponent<Bar>()) hide(plank->hpBar);
        }
    }
}

void LevelController::ChangeTurnEventCallback(const ChangeTurnEvent& e) {
    if (e.turn == Turn::None) return;
    CameraController* cameras = CameraController::Instance();
    if (cameras && cameras->camBattle)
        cameras->camBattle->follow =
            e.turn == Turn::Player ? cameras->playerPosShot : cameras->enemyPosShot;
    if (cameras) cameras->SetActiveCamShot();
    // With two players the second one throws the enemy's turn by hand.
    if (e.turn == Turn::Enemy && !(match && match->TwoPlayers())) EnemyAttack();
}

void LevelController::OnUpdate() {
    if (debugKeys && Engine::Input::GetKeyDown(Engine::KeyCode::A)) EnemyAttack();
}
