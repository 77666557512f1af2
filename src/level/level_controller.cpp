/*
 * A full build runs in phases: a FormationBuilder fills each side's list, SetArmyRotate turns the
 * units, and SetInfo pairs list and records by index, gives out stats and registers the units.
 * SetInfo must come after the build, since it relies on the spawn order and armyType left there.
 * The lists and registers are shared with the enemy attack, which draws its shooter from the list
 * while the register is not empty.
 */
#include "level/level_controller.h"

#include <cmath>
#include <string>

#include "battle/game_events.h"
#include "battle/match_hooks.h"
#include "combat/army.h"
#include "combat/bar.h"
#include "combat/bough.h"
#include "combat/vines.h"
#include "core/utils/vector3_utils.h"
#include "data/game_data.h"
#include "engine/log/log.h"
#include "engine/render/text_label.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/scene_object.h"
#include "level/formation_builder.h"

using Corvane::Core::Runtime::Utils::Vector3Utils;

// The braces bind references to this controller's own members, so clearing or filling through a
// Side changes the controller itself.
Side LevelController::SideOf(TeamType team) {
    if (team == TeamType::Enemy) return {parentEnemy, enemys, enemyDict};
    return {parentPlayer, players, playerDict};
}

void LevelController::OnEnable() {
    enemys.clear();
    // Room for five units up front; a larger side simply grows the list.
    enemys.reserve(5);
    players.clear();
    players.reserve(5);
    playerDict.clear();
    enemyDict.clear();
    endGameEvent = std::make_shared<EndGameEvent>();
    SubscribeReferee();
}

void LevelController::GenerateLevelData(std::shared_ptr<const GameData> data,
                                        const LevelData& level, Difficulty matchDifficulty) {
    // Both are stored before the build, which reads its rows from gameData and scales the enemy's
    // stats by difficulty.
    gameData = std::move(data);
    difficulty = matchDifficulty;
    GenerateLevelData(level);
}

void LevelController::GenerateLevelData(const LevelData& data) {
    GenerateLevelData(data, parentPlayer.Get(), boughPlayer.Get(), TeamType::Player);
    GenerateLevelData(data, parentEnemy.Get(), boughEnemy.Get(), TeamType::Enemy);
    SetArmyRotate(players, 90.0f, TeamType::Player, {0.6f, 0.0f, 0.0f});
    SetArmyRotate(enemys, -30.0f, TeamType::Enemy, {-0.6f, 0.0f, 0.0f});
    SetInfo(data, players, TeamType::Player);
    SetInfo(data, enemys, TeamType::Enemy);
}

void LevelController::GenerateLevelData(const LevelData& data, Engine::SceneObject* parent,
                                        Bough* bough, TeamType team) {
    // Emptied first, or a rebuild would append behind the old units and SetInfo would pair the
    // records with those.
    ClearArmyList(team);
    const Side side = SideOf(team);
    FormationBuilder builder(gameData.get(), pooler, data, {team, parent, bough, side.parent.Get()},
                             side.units);
    builder.Build();
    // These keep the last side built, the enemy's after a full build; a side that stops early
    // leaves the earlier values.
    if (builder.rootRope) vines = builder.rootRope;
    if (builder.rootPlank) bar = builder.rootPlank;
}

void LevelController::AddArmyDic(TeamType team, std::int32_t id, Army& army) {
    if (team == TeamType::None) return;
    ArmyDict& alive = SideOf(team).alive;
    // An Id already present is replaced, not added: registering Ids 1, 2 and 2 again emits counts
    // of 1, 2 and 2.
    alive.insert_or_assign(id, Engine::Ref<Army>(&army));
    MatchHooks::UnitsLeft().Emit(team, static_cast<std::int32_t>(alive.size()));
}

// The angle is not in degrees: 90 radians is 14 full turns plus about 2.04, so the player's mesh
// ends up turned by roughly 117 degrees. The enemy's -30 comes to about 81.
void LevelController::SetArmyRotate(const ArmyList& list, float angle, TeamType team,
                                    const glm::vec3& pos) {
    const glm::vec3 s{Vector3Utils::One.x, Vector3Utils::One.y,
                      team == TeamType::Enemy ? 1.0f : -1.0f};
    // A turn about the vertical axis by `angle` read as radians.
    const glm::quat turn(std::cos(angle / 2.0f), 0.0f, std::sin(angle / 2.0f), 0.0f);
    for (const Engine::Ref<Army>& ref : list) {
        Army* army = ref.Get();
        if (!army) continue;
        if (army->mesh) {
            army->mesh->transform.SetRotation(turn);
            army->mesh->transform.SetLocalScale(s);
        }
        // The offset is subtracted from the current position: a bar at x 2.0 goes to 1.4 for a
        // player and 2.6 for an enemy. A second call would shift it again.
        if (army->hpBar)
            army->hpBar->transform.SetPosition(army->hpBar->transform.Position() - pos);
        if (army->hpTxt) army->hpTxt->anchoredPosition3D = {0.0f, 0.0f, -0.1f};
    }
}

void LevelController::SetInfo(const LevelData& data, const ArmyList& list, TeamType team) {
    const std::vector<UnitInfo>& records = UnitRecordsOf(data, team);
    const GameData* gd = gameData.get();
    if (records.size() > list.size())
        Engine::Log::Error("LevelController: " + std::to_string(records.size()) + " " +
                           std::string(ToString(team)) + " unit records for " +
                           std::to_string(list.size()) + " units; the extra records are left out");
    for (std::size_t i = 0; i < records.size() && i < list.size(); ++i) {
        Army* army = list[i].Get();
        // A unit skipped here or for want of a row stays in the list but is not registered, so
        // UnitsLeft does not count it.
        if (!army || records[i].unitID != army->armyType) continue;
        const ArmyConfigData* row =
            gd && gd->armyDatabase ? gd->armyDatabase->FindRow(army->armyType, records[i].unitLevel)
                                   : nullptr;
        if (!row) {
            Engine::Log::Error("LevelController: no stat row " +
                               std::to_string(records[i].unitLevel) + " for " +
                               std::string(ToString(army->armyType)));
            continue;
        }
        // A copy for this unit alone, so scaling it leaves the database row as it was for the next
        // unit and the next level.
        auto info = std::make_shared<ArmyInfo>(*row);
        if (team == TeamType::Enemy) {
            const float scale = data.EnemyStatScale(difficulty);
            if (scale != 1.0f) info->Scale(scale);
        }
        army->SetInfo(std::move(info), team);
        AddArmyDic(team, army->Id, *army);
    }
}

void LevelController::SetTagVine(Vines& _vine, TeamType team) {
    FormationBuilder::Tag(_vine, team);
}

void LevelController::SetTagBar(Bar& _bar, TeamType team) {
    FormationBuilder::Tag(_bar, team);
}

void LevelController::SetTagArmy(Army& _army, TeamType team) {
    FormationBuilder::Tag(_army, team);
}

// Drops the references only; the units' objects stay in the scene until Reset destroys them.
void LevelController::ClearArmyList(TeamType team) {
    const Side side = SideOf(team);
    side.units.clear();
    side.alive.clear();
}

void LevelController::Reset() {
    for (Engine::SceneObject* side : {parentPlayer.Get(), parentEnemy.Get()}) {
        if (!side) continue;
        // Destruction waits for the end of the frame, so the child list stays whole while it is
        // walked.
        for (const auto& child : side->Children()) Engine::Destroy(*child);
    }
}
