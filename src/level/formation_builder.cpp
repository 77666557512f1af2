/*
 * Build hangs the root rope and plank, then passes the map's plank slots to SpawnMapData, which
 * recurses: a unit slot ends its branch, a plank slot adds a rope and a plank and goes down again.
 * Places are read from the piece above, so a parent must be spawned before its children. A plank's
 * SetInfo takes the obis of the rope it hangs on, so that rope comes first. A failed spawn drops
 * its own branch and the rest goes on. Units enter the shared list depth first, and the level
 * controller later pairs that order with the unit records by index.
 */
#include "level/formation_builder.h"

#include <string>

#include "combat/army.h"
#include "combat/bar.h"
#include "combat/bough.h"
#include "combat/object_pooler.h"
#include "combat/tags.h"
#include "combat/vines.h"
#include "data/game_data.h"
#include "engine/log/log.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/rope_renderer.h"
#include "engine/rope/rope.h"
#include "engine/rope/rope_attachment.h"
#include "engine/scene/scene_object.h"

namespace {

// Null for a list of fewer than two attachments; the caller then leaves its unit unbound.
Engine::RopeAttachment* Second(const Bar::Attachments& list) {
    return list.size() > 1 ? list[1].Get() : nullptr;
}

// An end point carries a short rope for a unit to hang from. One that carries a further rope
// instead holds nothing on it: the short rope goes, or it would dangle empty beside the rope.
void StowUnitRope(Engine::SceneObject& end) {
    // The look and the rope itself are separate components, each switched off on its own; an end
    // point lacking one is accepted.
    if (auto* look = end.GetComponent<Engine::RopeRenderer>()) look->enabled = false;
    if (auto* rope = end.GetComponent<Engine::Rope>()) rope->SetEnabled(false);
}

}  // namespace

// Teams other than Player, None included, read the enemy's records. The reference points into
// `data` and must not outlive it.
const std::vector<UnitInfo>& UnitRecordsOf(const LevelData& data, TeamType team) {
    return team == TeamType::Player ? data.UnitPlayerInfos : data.UnitEnemyInfos;
}

void FormationBuilder::Tag(Vines& rope, TeamType team) {
    if (team != TeamType::None) rope.GetSceneObject().tag = Tags::Vine(team);
}

void FormationBuilder::Tag(Bar& plank, TeamType team) {
    if (team != TeamType::None) plank.GetSceneObject().tag = Tags::Bar(team);
}

void FormationBuilder::Tag(Army& unit, TeamType team) {
    if (team != TeamType::None) unit.GetSceneObject().tag = Tags::Unit(team);
}

// The rows are preconditions the data check guarantees; should one still be missing, the
// build goes on with a support that breaks at the first hit rather than stopping half-made.
// A plank slot's own row when it names one, else the level's.
RawRope FormationBuilder::RopeRow(const SlotInfo* slot) const {
    // A null slot, or a slot level of zero or less, falls back to the level's: with
    // data_.ropeLevel 2, a slot's 3 picks row 3 and its 0 picks row 2.
    const std::int32_t level = slot && slot->ropeLevel > 0 ? slot->ropeLevel : data_.ropeLevel;
    const GameData* gd = gameData_;
    const RawRope* row = gd && gd->ropeData ? gd->ropeData->Row(level) : nullptr;
    if (row) return *row;
    Engine::Log::Error("LevelController: no rope row " + std::to_string(level));
    return RawRope{0, 0, 1};
}

// Chooses as RopeRow does but by barLevel, so a slot may name a row for its rope and leave its
// plank to the level.
RawBar FormationBuilder::BarRow(const SlotInfo* slot) const {
    const std::int32_t level = slot && slot->barLevel > 0 ? slot->barLevel : data_.barLevel;
    const GameData* gd = gameData_;
    const RawBar* row = gd && gd->rawBarData ? gd->rawBarData->Row(level) : nullptr;
    if (row) return *row;
    Engine::Log::Error("LevelController: no plank row " + std::to_string(level));
    return RawBar{0, 0, 1};
}

// The root references are set only once both pieces exist. A side without a map still gets its
// root rope and plank, with the level's rows.
void FormationBuilder::Build() {
    const TeamType team = where_.team;
    const std::shared_ptr<MapData>& map =
        team == TeamType::Player ? data_.mapPlayerData : data_.mapEnemyData;
    const ObjectPooler* pooler = pooler_.get();
    Bough* bough = where_.bough;
    Engine::SceneObject* parent = where_.parent;
    if (!pooler || !bough || !bough->position) {
        Engine::Log::Error("LevelController: no spawner or branch anchor for the " +
                           std::string(ToString(team)) + " side");
        return;
    }
    Vines* rope = pooler->SpawnVine(bough->position->transform.Position(), parent);
    if (!rope || !rope->position) return;
    Bar* plank = pooler->SpawnBar(rope->position->transform.Position(), parent);
    if (!plank) return;
    rootRope = rope;
    rootPlank = plank;
    rope->pooler = pooler_;
    plank->pooler = pooler_;
    Tag(*rope, team);
    Tag(*plank, team);
    // The root pieces take the rows of the layout's first root plank slot, which they stand for.
    const SlotInfo* root = nullptr;
    // With slots [unit, plank A, plank B] the root is A. Without a map or a plank slot it stays
    // null, and both rows come from the level.
    if (map)
        for (const SlotInfo& slot : map->slotInfos)
            if (!slot.HasUnit) {
                root = &slot;
                break;
            }
    rope->SetInfo(RopeRow(root));
    // End 0 is the rope's top, held by the container; end 1 is its bottom, which carries the
    // plank.
    rope->SetObiTarget(0, where_.container);
    rope->SetObiTarget(1, &plank->GetSceneObject());
    plank->SetInfo(BarRow(root), rope->obis);
    if (!map) return;
    for (const SlotInfo& slot : map->slotInfos) {
        // Units hang only from a plank's ends, so a unit slot at the top of the map is passed
        // over. The children of each top plank slot go onto the one root plank.
        if (slot.HasUnit) continue;
        SpawnMapData(slot.slotInfos, *plank);
    }
}

// The index picks the end: slot 0 hangs on the left, later ones on the right. The recursion stops
// at a plank whose slot list is empty.
void FormationBuilder::SpawnMapData(const std::vector<SlotInfo>& slots, Bar& plank) {
    const ObjectPooler* pooler = pooler_.get();
    const TeamType team = where_.team;
    Engine::SceneObject* parent = where_.parent;
    for (std::size_t j = 0; j < slots.size(); ++j) {
        const SlotInfo& slot = slots[j];
        Engine::SceneObject* end = j == 0 ? plank.posLeft.Get() : plank.posRight.Get();
        if (!end) continue;
        const glm::vec3 at = end->transform.Position();
        if (slot.HasUnit) {
            const UnitInfo info = GetUnitInfo(slot.slotID);
            Army* army = SpawnArmy(info.unitID, at);
            if (!army) continue;
            // The mass comes from the unit's record here; the level controller's SetInfo later
            // hands over only the stat row.
            if (army->rigid) army->rigid->mass = info.Mass;
            Tag(*army, team);
            // The end's second attachment holds the unit, and obiParent lets the unit reach that
            // attachment in turn.
            Engine::RopeAttachment* holder = Second(j == 0 ? plank.obiLefts : plank.obiRights);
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
        r->pooler = pooler_;
        q->pooler = pooler_;
        Tag(*r, team);
        Tag(*q, team);
        r->SetInfo(RopeRow(&slot));
        q->SetInfo(BarRow(&slot), r->obis);
        SpawnMapData(slot.slotInfos, *q);
        r->SetObiTarget(0, end);
        r->SetObiTarget(1, &q->GetSceneObject());
        StowUnitRope(*end);
    }
}

// The loop runs on after a match, so of two records with the same key the later one wins. With no
// match the result is a default UnitInfo.
UnitInfo FormationBuilder::GetUnitInfo(float slotID) const {
    UnitInfo result;
    for (const UnitInfo& record : UnitRecordsOf(data_, where_.team)) {
        if (record.slotID != slotID) continue;  // keys compare exactly, as designers typed them
        result.slotID = slotID;
        result.unitLevel = record.unitLevel;
        result.unitID = record.unitID;
        result.Mass = record.Mass;
    }
    return result;
}

Army* FormationBuilder::SpawnArmy(ArmyType type, const glm::vec3& pos) {
    Army* army = pooler_ ? pooler_->SpawnArmy(type, pos, nullptr) : nullptr;
    if (!army) return nullptr;
    army->armyType = type;
    army->pooler = pooler_;
    // Every unit draws its laugh and cheer values, stats or none.
    if (gameData_) army->gameConfig = gameData_->gameConfig;
    // Set while the unit has no parent, so the local position is the world one; after SetParent
    // the same call would place it relative to the parent.
    army->GetTransform().SetLocalPosition(pos);
    if (where_.parent) army->GetSceneObject().SetParent(where_.parent, true);
    // A failed spawn adds no entry, so later units move up one index against the records.
    units_.emplace_back(army);
    return army;
}
