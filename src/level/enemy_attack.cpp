// The enemy attack of LevelController, the enemy's aim, and the random pick of a shooter that
// the player's input uses as well.

#include "level/enemy_attack.h"

#include "combat/army.h"
#include "core/utils/wait_utils.h"
#include "engine/random/random.h"
#include "engine/scene/scene_object.h"
#include "level/level_controller.h"

using Corvane::Core::Runtime::Utils::WaitUtils;

GameState LevelController::MatchState() const {
    return match ? match->State() : GameState::PreBattle;
}

std::optional<ShotAim> EnemyAim::At(Engine::SceneObject* target) {
    if (!target) return std::nullopt;
    const float dx = Engine::Random::Range(kMissMinX, kMissMaxX);
    const float dy = Engine::Random::Range(kMissMinY, kMissMaxY);
    return ShotAim{.target = Engine::Ref<Engine::SceneObject>(*target), .miss = {dx, dy, 0.0f}};
}

Army* LevelController::GetArmyAttack(TeamType team) {
    if (team == TeamType::None) return nullptr;
    const Side side = SideOf(team);
    // Draw until a living unit comes up, as long as one exists: with every unit of the list
    // gone while its register still names one, the draw would never end.
    bool anyAlive = false;
    for (const auto& a : side.units) anyAlive = anyAlive || static_cast<bool>(a);
    while (true) {
        if (MatchState() == GameState::PreBattle || side.alive.empty() || !anyAlive) return nullptr;
        const std::int32_t i =
            Engine::Random::Range(0, static_cast<std::int32_t>(side.units.size()));
        if (Army* a = side.units[static_cast<std::size_t>(i)].Get()) return a;
    }
}

Engine::SceneObject* LevelController::GetPlayerTarget() {
    Army* a = GetArmyAttack(TeamType::Player);
    return a ? &a->GetSceneObject() : nullptr;
}

// The attack runs as the match's routine, so a restart stops it with the rest of the turn.
// With no match there is no battle: the attack would end at once.
void LevelController::EnemyAttack() {
    Army* shooter = GetArmyAttack(TeamType::Enemy);
    if (IMatch* m = match.Get()) m->StartShot(IeEnemyAttack(Engine::Ref<Army>(shooter)));
}

Engine::Routine LevelController::IeEnemyAttack(Engine::Ref<Army> army) {
    if (MatchState() != GameState::InBattle) co_return;
    co_await WaitUtils::Wait1p5Sec;
    if (!army) {
        if (IMatch* m = match.Get())
            m->StartShot(IeEnemyAttack(Engine::Ref<Army>(GetArmyAttack(TeamType::Enemy))));
        co_return;
    }
    Engine::Routine shot = Shot::Throw(match, pooler, army, TeamType::Enemy,
                                       [this]() { return EnemyAim::At(GetPlayerTarget()); });
    co_await shot;
}
