// The enemy attack of LevelController, and the random pick of a shooter that the player's
// input uses as well. No aiming skill: the enemy's accuracy is the random offset alone.

#include <glm/vec3.hpp>

#include "camera/camera_controller.h"
#include "combat/army.h"
#include "combat/bullet.h"
#include "combat/game_content.h"
#include "core/utils/wait_utils.h"
#include "engine/random/random.h"
#include "engine/scene/scene_object.h"
#include "level/level_controller.h"
#include "combat/object_pooler.h"
#include "match/game_controller.h"
#include "battle/match_hooks.h"

using Corvane::Core::Runtime::Utils::WaitUtils;

namespace {

// The aim offset from the target's position, world units: not centred on zero.
constexpr float kMissMinX = -8.0f;
constexpr float kMissMaxX = 5.0f;
constexpr float kMissMinY = -3.0f;
constexpr float kMissMaxY = 1.0f;

bool InBattle() {
    const GameController* gc = GameController::Instance();
    return gc && gc->gameState == GameState::InBattle;
}

}  // namespace

Army* LevelController::GetArmyAttack(TeamType team) {
    if (team == TeamType::None) return nullptr;
    const ArmyList& list = team == TeamType::Player ? players : enemys;
    const ArmyDict& alive = team == TeamType::Player ? playerDict : enemyDict;
    // Draw until a living unit comes up, as long as one exists: with every unit of the list
    // gone while its register still names one, the draw would never end.
    bool anyAlive = false;
    for (const auto& a : list) anyAlive = anyAlive || static_cast<bool>(a);
    while (true) {
        const GameController* gc = GameController::Instance();
        if (!gc || gc->gameState == GameState::PreBattle || alive.empty() || !anyAlive)
            return nullptr;
        const std::int32_t i = Engine::Random::Range(0, static_cast<std::int32_t>(list.size()));
        if (Army* a = list[static_cast<std::size_t>(i)].Get()) return a;
    }
}

Engine::SceneObject* LevelController::GetPlayerTarget() {
    Army* a = GetArmyAttack(TeamType::Player);
    return a ? &a->GetSceneObject() : nullptr;
}

void LevelController::EnemyAttack() {
    Army* shooter = GetArmyAttack(TeamType::Enemy);
    StartRoutine(IeEnemyAttack(Engine::Ref<Army>(shooter)));
}

Engine::Routine LevelController::IeEnemyAttack(Engine::Ref<Army> army) {
    if (!InBattle()) co_return;
    co_await WaitUtils::Wait1p5Sec;
    if (!army) {
        StartRoutine(IeEnemyAttack(Engine::Ref<Army>(GetArmyAttack(TeamType::Enemy))));
        co_return;
    }
    army->Attack();
    // Taken now: a shooter that is gone after the wait still fires, from where its hand was,
    // with its stats.
    glm::vec3 from = army->posShot ? army->posShot->transform.Position() : glm::vec3(0.0f);
    std::shared_ptr<ArmyInfo> info = army->armyInfo;
    const std::int32_t shooterId = army->Id;
    co_await WaitUtils::Wait0p8Sec;

    if (army && army->posShot) from = army->posShot->transform.Position();
    // The target first: with none (the match ended during the waits) nothing is thrown, as a
    // stone spawned without one would hang in the air beside the result panel until the next
    // level. Spawning draws no random number, so the draws keep their order.
    Engine::SceneObject* target = GetPlayerTarget();
    if (!target) co_return;
    GameController* gc = GameController::Instance();
    if (gc) gc->IsHit = false;
    const ObjectPooler* pooler = GameContent::Pooler();
    Engine::SceneObject* object =
        pooler ? pooler->SpawnBullet(BulletType::Stone, from, nullptr) : nullptr;
    Bullet* bullet = object ? object->GetComponent<Bullet>() : nullptr;
    if (!bullet) co_return;
    if (CameraController* cameras = CameraController::Instance()) cameras->SetFollowBullet(object);
    bullet->SetInfo(gc ? gc->turn : Turn::None, std::move(info));
    const float dx = Engine::Random::Range(kMissMinX, kMissMaxX);
    const float dy = Engine::Random::Range(kMissMinY, kMissMaxY);
    bullet->SetInfoEnemy(*target, {dx, dy, 0.0f});
    const Army* aimed = target->GetComponent<Army>();
    MatchHooks::ShotLaunched().Emit({.side = bullet->turn,
                                     .shooter = shooterId,
                                     .from = from,
                                     .target = aimed ? aimed->Id : 0,
                                     .targetPosition = target->transform.Position(),
                                     .aimPoint = bullet->Destination()});
}
