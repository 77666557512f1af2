#include "data/asset_readers.h"
#include "data/level_data.h"
#include "data/unit_kinds.h"

namespace {

// The physics world raises a body's mass to at least this (kg), so a unit of mass 0 still runs.
constexpr float kLeastMass = 1e-6f;
// The heaviest unit the formations carry (kg). Measured on every shipped level with all units
// of one mass and nobody shooting: up to 400 kg every formation hangs still; from 500 kg the
// rope chains cannot hold the load against their own light links, and units tear loose and
// fall before the first shot (at 1e38 kg every match is lost in its first frames). A fourth of
// that leaves room for formations heavier than the shipped ones (1 to 3 kg a unit).
constexpr float kMostMass = 100.0f;
// An enemy scale outside these is a typo, not a balance: a tenth of the stats, or ten times.
constexpr float kLeastStatScale = 0.1f;
constexpr float kMostStatScale = 10.0f;

void ReadUnitInfo(Fields& u, UnitInfo& unit) {
    u.Float("slotID", unit.slotID);
    if (const json* kind = u.Get("unitID", Need::Required))
        ReadUnitKind(u.file, *kind, u.At("unitID"), unit.unitID);
    u.IntAtLeast("unitLevel", unit.unitLevel, 1, "unit levels are counted from 1");
    const json* mass = u.Get("Mass", Need::Required);
    if (!mass || !ReadFloat(u.file, *mass, u.At("Mass"), unit.Mass)) return;
    if (!(unit.Mass > 0)) {
        u.file.Warning(u.At("Mass"), Describe(*mass) +
                                         " is not above 0: the engine gives the unit's body "
                                         "its least mass, " +
                                         FloatText(kLeastMass) + " kg, instead");
    } else if (unit.Mass > kMostMass) {
        u.file.Error(u.At("Mass"), Describe(*mass) + " kg is outside 0.." + FloatText(kMostMass) +
                                       " kg, the unit masses a formation can carry: a heavier "
                                       "unit tears loose and falls before the first shot");
    }
}

}  // namespace

AnyAsset ReadLevelData(Fields& o, AssetRefs& refs) {
    auto level = std::make_shared<LevelData>();
    o.Int("levelID", level->levelID, Need::Optional);
    o.Int("mapPlayID", level->mapPlayID, Need::Optional);
    o.Int("mapEnemyID", level->mapEnemyID, Need::Optional);
    o.Int("ropeID", level->ropeID, Need::Optional);
    o.IntAtLeast("ropeLevel", level->ropeLevel, 1, "rope rows are counted from 1");
    o.Int("barID", level->barID, Need::Optional);
    o.IntAtLeast("barLevel", level->barLevel, 1, "plank rows are counted from 1");
    level->mapPlayerData =
        RefField<MapData>(refs, o, "mapPlayerData", Expect::One("MapData"), Need::Required);
    level->mapEnemyData =
        RefField<MapData>(refs, o, "mapEnemyData", Expect::One("MapData"), Need::Required);
    // Each difficulty's scale read and checked alike; a field left out keeps its default.
    for (const Difficulty difficulty : {Difficulty::Normal, Difficulty::Easy, Difficulty::Hard}) {
        const char* const field = LevelData::EnemyStatScaleField(difficulty);
        const bool given = o.Get(field, Need::Optional) != nullptr;
        float scale = level->EnemyStatScale(difficulty);
        o.FloatWithin(field, scale, kLeastStatScale, kMostStatScale,
                      "the enemy's hit points and attacks are multiplied by it");
        if (given) level->SetEnemyStatScale(difficulty, scale);
    }
    for (const auto& entry : {std::pair{"UnitPlayerInfos", &level->UnitPlayerInfos},
                              std::pair{"UnitEnemyInfos", &level->UnitEnemyInfos}}) {
        const auto key = entry.first;  // lambdas capture plain variables (clang 14)
        auto* const list = entry.second;
        ForEachEntry(o, key, Need::Required, [&](const json& v, const std::string& ptr) {
            UnitInfo unit;
            WithObject(o.file, v, ptr, "a unit record (UnitInfo)",
                       [&](Fields& u) { ReadUnitInfo(u, unit); });
            list->push_back(unit);  // kept even when broken, so positions match the file
        });
    }
    return level;
}
