#include "level/level_controller.h"

#include <cmath>
#include <string>

#include "combat/army.h"
#include "combat/bar.h"
#include "combat/bough.h"
#include "combat/game_content.h"
#include "combat/tags.h"
#include "combat/vines.h"
#include "battle/game_events.h"
#include "core/utils/vector3_utils.h"
#include "data/game_data.h"
#include "engine/log/log.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/rope_renderer.h"
#include "engine/rope/rope.h"
#include "engine/rope/rope_attachment.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/scene_object.h"
#include "engine/text/text_label.h"
#include "combat/object_pooler.h"
#include "ui/ui_main_manager.h"

using Corvane::Core::Runtime::Utils::Vector3Utils;

namespace {

// The rows are preconditions the data check guarantees; should one still be missing, the
// build goes on with a support that breaks at the first hit rather than stopping half-made.
RawRope RopeRow(const LevelData& data) {
    const GameData* gd = GameContent::Data();
    const RawRope* row = gd && gd->ropeData ? gd->ropeData->Row(data.ropeLevel) : nullptr;
    if (row) return *row;
    Engine::Log::Error("LevelController: no rope row " + std::to_string(data.ropeLevel));
    return RawRope{0, 0, 1};
}

RawBar BarRow(const LevelData& data) {
    const GameData* gd = GameContent::Data();
    const RawBar* row = gd && gd->rawBarData ? gd->rawBarData->Row(data.barLevel) : nullptr;
    if (row) return *row;
    Engine::Log::Error("LevelController: no plank row " + std::to_string(data.barLevel));
    return RawBar{0, 0, 1};
}

Engine::RopeAttachment* Second(const Bar::Attachments& list) {
    return list.size() > 1 ? list[1].Get() : nullptr;
}

// An end point carries a short rope for a unit to hang from. One that carries a further rope
// instead holds nothing on it: the short rope goes, or it would dangle empty beside the rope.
void StowUnitRope(Engine::SceneObject& end) {
    if (auto* look = end.GetComponent<Engine::RopeRenderer>()) look->enabled = false;
    if (auto* rope = end.GetComponent<Engine::Rope>()) rope->SetEnabled(false);
}

TopPanel* Panel() {
    UIMainManager* ui = UIMainManager::Instance();
    return ui ? ui->topPanel.Get() : nullptr;
}

}  // namespace

const Bar* LevelController::LastBar() const {
    return bar.Get();
}

const Vines* LevelController::LastVines() const {
    return vines.Get();
}

void LevelController::OnEnable() {
    enemys.clear();
    enemys.reserve(5);
    players.clear();
    players.reserve(5);
    playerDict.clear();
    enemyDict.clear();
    endGameEvent = std::make_shared<EndGameEvent>();
    SubscribeReferee();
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
    ClearArmyList(team);
    const std::shared_ptr<MapData>& map =
        team == TeamType::Player ? data.mapPlayerData : data.mapEnemyData;
    const ObjectPooler* pooler = GameContent::Pooler();
    if (!pooler || !bough || !bough->position) {
        Engine::Log::Error("LevelController: no spawner or branch anchor for the " +
                           std::string(ToString(team)) + " side");
        return;
    }
    Vines* rope = pooler->SpawnVine(bough->position->transform.Position(), parent);
    if (!rope || !rope->position) return;
    Bar* plank = pooler->SpawnBar(rope->position->transform.Position(), parent);
    if (!plank) return;
    vines = rope;
    bar = plank;
    SetTagVine(*rope, team);
    SetTagBar(*plank, team);
    rope->SetInfo(RopeRow(data));
    rope->SetObiTarget(0, team == TeamType::Player ? parentPlayer.Get() : parentEnemy.Get());
    rope->SetObiTarget(1, &plank->GetSceneObject());
    plank->SetInfo(BarRow(data), rope->obis);
    if (!map) return;
    for (const SlotInfo& slot : map->slotInfos) {
        if (slot.HasUnit) continue;
        SpawnMapData(data, map.get(), slot.slotInfos, *plank, parent, team);
    }
}

void LevelController::SpawnMapData(const LevelData& _data, const MapData* _mapData,
                                   const std::vector<SlotInfo>& _slotInfo, Bar& _bar,
                                   Engine::SceneObject* parent, TeamType team) {
    const ObjectPooler* pooler = GameContent::Pooler();
    for (std::size_t j = 0; j < _slotInfo.size(); ++j) {
        const SlotInfo& slot = _slotInfo[j];
        Engine::SceneObject* end = j == 0 ? _bar.posLeft.Get() : _bar.posRight.Get();
        if (!end) continue;
        const glm::vec3 at = end->transform.Position();
        if (slot.HasUnit) {
            const UnitInfo info = GetUnitInfo(_data, slot.slotID, team);
            Army* army = SpawnArmy(info.unitID, at, team, parent);
            if (!army) continue;
            if (army->rigid) army->rigid->mass = info.Mass;
            SetTagArmy(*army, team);
            Engine::RopeAttachment* holder = Second(j == 0 ? _bar.obiLefts : _bar.obiRights);
            if (holder) {
                holder->SetTarget(&army->GetSceneObject());
                army->obiParent = holder;
            }
            continue;
        }
        Vines* r = pooler->SpawnVine(at, parent);
        if (!r || !r->position) continue;
        Bar* q = pooler->SpawnBar(r->position->transform.Position(), parent);
        if (!q) continue;
        SetTagVine(*r, team);
        SetTagBar(*q, team);
        r->SetInfo(RopeRow(_data));
        q->SetInfo(BarRow(_data), r->obis);
        SpawnMapData(_data, _mapData, slot.slotInfos, *q, parent, team);
        r->SetObiTarget(0, end);
        r->SetObiTarget(1, &q->GetSceneObject());
        StowUnitRope(*end);
    }
}

UnitInfo LevelController::GetUnitInfo(const LevelData& data, float _slotID, TeamType team) const {
    UnitInfo result;
    const std::vector<UnitInfo>& records =
        team == TeamType::Player ? data.UnitPlayerInfos : data.UnitEnemyInfos;
    for (const UnitInfo& record : records) {
        if (record.slotID != _slotID) continue;  // keys compare exactly, as designers typed them
        result.slotID = _slotID;
        result.unitLevel = record.unitLevel;
        result.unitID = record.unitID;
        result.Mass = record.Mass;
    }
    return result;
}

Army* LevelController::SpawnArmy(ArmyType type, const glm::vec3& pos, TeamType team,
                                 Engine::SceneObject* parent) {
    const ObjectPooler* pooler = GameContent::Pooler();
    Army* army = pooler ? pooler->SpawnArmy(type, pos, nullptr) : nullptr;
    if (!army) return nullptr;
    army->armyType = type;
    army->GetTransform().SetLocalPosition(pos);
    if (parent) army->GetSceneObject().SetParent(parent, true);
    AddArmyList(team, *army);
    return army;
}

void LevelController::AddArmyList(TeamType team, Army& army) {
    (team == TeamType::Enemy ? enemys : players).emplace_back(&army);
}

void LevelController::AddArmyDic(TeamType team, std::int32_t id, Army& army) {
    TopPanel* panel = Panel();
    if (team == TeamType::Player) {
        playerDict.insert_or_assign(id, Engine::Ref<Army>(&army));
        if (panel) panel->SetArmyCount(static_cast<std::int32_t>(playerDict.size()));
    } else if (team == TeamType::Enemy) {
        enemyDict.insert_or_assign(id, Engine::Ref<Army>(&army));
        if (panel) panel->SetEnemyCount(static_cast<std::int32_t>(enemyDict.size()));
    }
}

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
        if (army->hpBar)
            army->hpBar->transform.SetPosition(army->hpBar->transform.Position() - pos);
        if (army->hpTxt) army->hpTxt->anchoredPosition3D = {0.0f, 0.0f, -0.1f};
    }
}

void LevelController::SetInfo(const LevelData& data, const ArmyList& list, TeamType team) {
    const std::vector<UnitInfo>& records =
        team == TeamType::Player ? data.UnitPlayerInfos : data.UnitEnemyInfos;
    const GameData* gd = GameContent::Data();
    if (records.size() > list.size())
        Engine::Log::Error("LevelController: " + std::to_string(records.size()) + " " +
                           std::string(ToString(team)) + " unit records for " +
                           std::to_string(list.size()) + " units; the extra records are left out");
    for (std::size_t i = 0; i < records.size() && i < list.size(); ++i) {
        Army* army = list[i].Get();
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
        auto info = std::make_shared<ArmyInfo>(*row);
        if (team == TeamType::Enemy && data.enemyStatScale != 1.0f)
            info->Scale(data.enemyStatScale);
        army->SetInfo(std::move(info), team);
        AddArmyDic(team, army->Id, *army);
    }
}

void LevelController::SetTagVine(Vines& _vine, TeamType team) {
    if (team != TeamType::None) _vine.GetSceneObject().tag = Tags::Vine(team);
}

void LevelController::SetTagBar(Bar& _bar, TeamType team) {
    if (team != TeamType::None) _bar.GetSceneObject().tag = Tags::Bar(team);
}

void LevelController::SetTagArmy(Army& _army, TeamType team) {
    if (team != TeamType::None) _army.GetSceneObject().tag = Tags::Unit(team);
}

void LevelController::ClearArmyList(TeamType team) {
    if (team == TeamType::Enemy) {
        enemys.clear();
        enemyDict.clear();
    } else {
        players.clear();
        playerDict.clear();
    }
}

void LevelController::Reset() {
    for (Engine::SceneObject* side : {parentPlayer.Get(), parentEnemy.Get()}) {
        if (!side) continue;
        for (const auto& child : side->Children()) Engine::Destroy(*child);
    }
}
