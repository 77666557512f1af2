#pragma once
// FormationBuilder: builds one side's hanging formation from a level record — a root rope from
// the branch anchor, a root plank on it, and below it the layout's slot tree as ropes, planks
// and units, all made by the object spawner, tagged for the side and given their rows. Each
// unit is added to the side's list as it is spawned; turning the units and giving them their
// stats is the level controller's next step.

#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "data/raw_bar_data.h"
#include "data/raw_rope_data.h"
#include "data/slot_info.h"
#include "data/unit_info.h"
#include "engine/scene/ref.h"
#include "level/side.h"

namespace Engine {
class SceneObject;
}

class Bar;
class Bough;
class GameData;
class ObjectPooler;
class LevelData;
class MapData;
class Vines;

// A side's unit records in the level record (by slot, in the designers' order).
const std::vector<UnitInfo>& UnitRecordsOf(const LevelData& data, TeamType team);

class FormationBuilder {
public:
    // Tags a piece for its side (a piece of no side keeps its tag).
    static void Tag(Vines& rope, TeamType team);
    static void Tag(Bar& plank, TeamType team);
    static void Tag(Army& unit, TeamType team);

    // Pieces are spawned under `parent`, hanging from `bough`; the root rope's top end is bound
    // to `container`, the side's own container (the same as `parent` in a level's build).
    struct Where {
        TeamType team = TeamType::None;
        Engine::SceneObject* parent = nullptr;
        Bough* bough = nullptr;
        Engine::SceneObject* container = nullptr;
    };
    // `gameData` gives the rows; `pooler` spawns the pieces and is handed to each of them.
    FormationBuilder(const GameData* gameData, std::shared_ptr<const ObjectPooler> pooler,
                     const LevelData& data, Where where, ArmyList& units)
        : gameData_(gameData),
          pooler_(std::move(pooler)),
          data_(data),
          where_(where),
          units_(units) {}

    // Builds the formation onto the side's list. Without a spawner or a branch anchor nothing
    // is built (logged).
    void Build();

    // The root rope and plank built (empty when the build stopped before them).
    Engine::Ref<Vines> rootRope;
    Engine::Ref<Bar> rootPlank;

private:
    void SpawnMapData(const std::vector<SlotInfo>& slots, Bar& plank);
    UnitInfo GetUnitInfo(float slotID) const;
    Army* SpawnArmy(ArmyType type, const glm::vec3& pos);
    RawRope RopeRow(const SlotInfo* slot) const;
    RawBar BarRow(const SlotInfo* slot) const;

    const GameData* gameData_;
    std::shared_ptr<const ObjectPooler> pooler_;
    const LevelData& data_;
    Where where_;
    ArmyList& units_;
};
