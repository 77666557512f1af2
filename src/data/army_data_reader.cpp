// The five unit kinds: one reader for their stat assets and one for their raw tables, each
// told the kind's type and field names by its UnitKind row below.

#include "data/army_kind_data.h"
#include "data/asset_readers.h"

namespace {

template <class Asset, class Table, class Row>
struct UnitKind {
    ArmyType kind;
    std::string_view assetType;  // "ChickenData"
    std::string_view rawField;   // "rawChickenData", the stat asset's raw table
    std::shared_ptr<Table> Asset::*raw;
    std::string_view rawType;  // "RawCheckenData"
    std::string_view rawList;  // "rawCheckens"
    std::vector<Row> Table::*rows;
    std::string_view rowName;  // "RawChecken"
};

// clang-format off
constexpr UnitKind<ChickenData, RawCheckenData, RawChecken> kChicken{
    ArmyType::Chicken, "ChickenData", "rawChickenData", &ChickenData::rawChickenData,
    "RawCheckenData", "rawCheckens", &RawCheckenData::rawCheckens, "RawChecken"};
constexpr UnitKind<KongData, RawKongData, RawKong> kKong{
    ArmyType::Kong, "KongData", "rawKongData", &KongData::rawKongData,
    "RawKongData", "rawKongs", &RawKongData::rawKongs, "RawKong"};
constexpr UnitKind<GodzilaData, RawGodzilaData, RawGodzila> kGodzila{
    ArmyType::Godzila, "GodzilaData", "rawGodzilaData", &GodzilaData::rawGodzilaData,
    "RawGodzilaData", "rawGodzilas", &RawGodzilaData::rawGodzilas, "RawGodzila"};
constexpr UnitKind<DarkvanderData, RawDarkvanderData, RawDarkvander> kDarkvander{
    ArmyType::Darkvander, "DarkvanderData", "rawDarkvanderData", &DarkvanderData::rawDarkvanderData,
    "RawDarkvanderData", "rawDarkvanders", &RawDarkvanderData::rawDarkvanders, "RawDarkvander"};
constexpr UnitKind<WolfData, RawWolfData, RawWolf> kWolf{
    ArmyType::Wolf, "WolfData", "rawWolfData", &WolfData::rawWolfData,
    "RawWolfData", "rawWolfs", &RawWolfData::rawWolfs, "RawWolf"};
// clang-format on

// Hit points, gold, the three attacks and the firing rate, as both layers hold them.
struct Stats {
    std::int32_t& hp;
    std::int32_t& gold;
    std::int32_t& unit;
    std::int32_t& rope;
    std::int32_t& bar;
    std::int32_t& fireRate;
};

// An attack below 0 is played as it stands: the hit takes away a negative amount.
void WarnIfHealing(Fields& r, std::string_view key, std::int32_t attack, std::string_view what) {
    if (attack >= 0) return;
    const std::int64_t heal = -static_cast<std::int64_t>(attack);
    r.file.Warning(r.At(key), std::to_string(attack) + " is below 0: every hit on " +
                                  std::string(what) + " heals it by " + std::to_string(heal) +
                                  (heal == 1 ? " hit point" : " hit points") +
                                  " instead of damaging it");
}

void ReadStats(Fields& r, const Stats& s) {
    r.IntAtLeast("Hp", s.hp, 1, "a unit needs at least 1 hit point");
    r.Int("GoldReward", s.gold);
    r.Int("UnitAttack", s.unit);
    r.Int("RopeAttack", s.rope);
    r.Int("BarAttack", s.bar);
    r.Int("RandomFireRate", s.fireRate);
}

// A stat row's skin: its name, or for a SkinID whose low byte has no name, that byte as the
// import writes it.
void ReadSkin(Fields& r, SkinType& out) {
    const json* v = r.Get("skinType", Need::Required);
    if (!v) return;
    if (v->is_number_unsigned() && v->get<std::uint64_t>() <= 255) {
        out = static_cast<SkinType>(v->get<std::uint8_t>());
        return;
    }
    ReadEnum(r.file, *v, r.At("skinType"), out);
}

template <class Asset, class Table, class Row>
AnyAsset ReadStatAsset(Fields& o, AssetRefs& refs, const UnitKind<Asset, Table, Row>& k) {
    auto asset = std::make_shared<Asset>();
    (*asset).*k.raw = RefField<Table>(refs, o, k.rawField, Expect::One(k.rawType), Need::Optional);
    ForEachEntry(o, "ArmyDatas", Need::Required, [&](const json& v, const std::string& ptr) {
        ArmyConfigData row;
        WithObject(o.file, v, ptr, "a stat row (ArmyConfigData)", [&](Fields& r) {
            r.Int("LevelID", row.LevelID);
            if (r.Enum("UnitID", row.UnitID) && row.UnitID != k.kind) {
                r.file.Warning(r.At("UnitID"), std::string(ToString(row.UnitID)) +
                                                   " in the stat list of " +
                                                   std::string(ToString(k.kind)) +
                                                   " (the lookup goes by kind asset, not by "
                                                   "this field)");
            }
            ReadSkin(r, row.skinType);
            r.Text("Sprite", row.Sprite, Need::Optional);
            ReadStats(r, {row.Hp, row.GoldReward, row.UnitAttack, row.RopeAttack, row.BarAttack,
                          row.RandomFireRate});
            // The game plays the stat rows, so that is where an odd attack is pointed out.
            WarnIfHealing(r, "UnitAttack", row.UnitAttack, "a unit");
            WarnIfHealing(r, "RopeAttack", row.RopeAttack, "a rope");
            WarnIfHealing(r, "BarAttack", row.BarAttack, "a plank");
        });
        asset->ArmyDatas.push_back(std::move(row));
    });
    return std::shared_ptr<ArmyData>(std::move(asset));
}

// The import narrows SkinID to its low byte without a range test; a byte with no skin name is
// kept as it is (the stat row then holds the number).
void CheckSkinId(Fields& r, const json& v, std::int32_t skinId) {
    const auto low = static_cast<std::uint8_t>(static_cast<std::uint32_t>(skinId));
    const std::string_view name = ToString(static_cast<SkinType>(low));
    const bool narrowed = skinId < 0 || skinId > 255;
    if (!name.empty() && !narrowed) return;
    std::string message = Describe(v) + " imports as " + std::to_string(low);
    if (name.empty()) {
        message +=
            ", a skin with no name (0 None, 1 Egg, 2 Stone, 3 FireBall, 4 Energy, 5 "
            "Ball): the stat row keeps the number";
        if (narrowed) message += ", and only the low 8 bits count";
    } else {
        message += " (" + std::string(name) + "): only the low 8 bits count";
    }
    r.file.Warning(r.At("SkinID"), std::move(message));
}

template <class Asset, class Table, class Row>
AnyAsset ReadRawTable(Fields& o, const UnitKind<Asset, Table, Row>& k) {
    auto table = std::make_shared<Table>();
    const std::string what = "a raw row (" + std::string(k.rowName) + ")";
    ForEachEntry(o, k.rawList, Need::Required, [&](const json& v, const std::string& ptr) {
        Row row;
        WithObject(o.file, v, ptr, what, [&](Fields& r) {
            r.Int("LevelID", row.LevelID);
            if (const json* id = r.Get("UnitID", Need::Required)) {
                if (ReadOptionalText(r.file, *id, r.At("UnitID"), row.UnitID)) {
                    const ArmyType imported = ArmyData::ConvertArmyType(row.UnitID);
                    if (imported != k.kind) {
                        r.file.Warning(r.At("UnitID"),
                                       Describe(*id) + " imports as " +
                                           std::string(ToString(imported)) + " in a " +
                                           std::string(ToString(k.kind)) +
                                           " table (the names are exact: Chicken, Kong, "
                                           "Godzila, Darkvander, Wolf; anything else is Wolf)");
                    }
                }
            }
            const json* skin = r.Get("SkinID", Need::Required);
            if (skin && ReadInt(r.file, *skin, r.At("SkinID"), row.SkinID)) {
                CheckSkinId(r, *skin, row.SkinID);
            }
            r.Text("Sprite", row.Sprite, Need::Optional);
            ReadStats(r, {row.Hp, row.GoldReward, row.UnitAttack, row.RopeAttack, row.BarAttack,
                          row.RandomFireRate});
        });
        ((*table).*k.rows).push_back(std::move(row));
    });
    return table;
}

}  // namespace

Expect UnitKindAsset() {
    return {{kChicken.assetType, kKong.assetType, kGodzila.assetType, kDarkvander.assetType,
             kWolf.assetType},
            "a unit kind asset (ChickenData, KongData, GodzilaData, DarkvanderData or WolfData)"};
}

AnyAsset ReadChickenData(Fields& o, AssetRefs& refs) {
    return ReadStatAsset(o, refs, kChicken);
}
AnyAsset ReadKongData(Fields& o, AssetRefs& refs) {
    return ReadStatAsset(o, refs, kKong);
}
AnyAsset ReadGodzilaData(Fields& o, AssetRefs& refs) {
    return ReadStatAsset(o, refs, kGodzila);
}
AnyAsset ReadDarkvanderData(Fields& o, AssetRefs& refs) {
    return ReadStatAsset(o, refs, kDarkvander);
}
AnyAsset ReadWolfData(Fields& o, AssetRefs& refs) {
    return ReadStatAsset(o, refs, kWolf);
}

AnyAsset ReadRawCheckenData(Fields& o, AssetRefs&) {
    return ReadRawTable(o, kChicken);
}
AnyAsset ReadRawKongData(Fields& o, AssetRefs&) {
    return ReadRawTable(o, kKong);
}
AnyAsset ReadRawGodzilaData(Fields& o, AssetRefs&) {
    return ReadRawTable(o, kGodzila);
}
AnyAsset ReadRawDarkvanderData(Fields& o, AssetRefs&) {
    return ReadRawTable(o, kDarkvander);
}
AnyAsset ReadRawWolfData(Fields& o, AssetRefs&) {
    return ReadRawTable(o, kWolf);
}
