// The unit kinds: one reader for their stat assets and one for their raw tables, each told the
// kind's type and field names by the kind's row (army_kind_data.h).

#include "data/army_kind_data.h"
#include "data/asset_readers.h"

namespace {

// Hit points, gold, the three attacks and the firing rate, as both layers hold them.
struct Stats {
    // References, so one ReadStats fills a stat row and a raw row alike. Callers bind all six by
    // position and all are the same type, so a swapped pair in a brace list would compile and
    // cross two stats silently. The struct must not outlive the row it points into.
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
    // Widened before the sign flips: -2147483648 has no positive counterpart in 32 bits, while
    // here it gives 2147483648.
    const std::int64_t heal = -static_cast<std::int64_t>(attack);
    r.file.Warning(r.At(key), std::to_string(attack) + " is below 0: every hit on " +
                                  std::string(what) + " heals it by " + std::to_string(heal) +
                                  (heal == 1 ? " hit point" : " hit points") +
                                  " instead of damaging it");
}

// Both layers spell these six keys alike, which lets them share this function. Only Hp has a lower
// bound; the others accept negative numbers, and a stat row's negative attacks are reported
// afterwards by WarnIfHealing.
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
    // While a schema is being recorded, only the two accepted forms are noted, a skin name or a
    // number from 0 to 255, and `out` stays as it was.
    if (SchemaRecorder* d = r.file.Describing()) {
        d->Value(
            r.At("skinType"),
            {{"anyOf", json::array({{{"enum", NamesOf(NameList<SkinType>())}},
                                    {{"type", "integer"}, {"minimum", 0}, {"maximum", 255}}})}});
        return;
    }
    // A parsed negative number is not unsigned, so -1 fails the first test and 300 the second;
    // both go on to ReadEnum as any other value does. 200 passes and is stored as that number,
    // although no skin has it.
    if (v->is_number_unsigned() && v->get<std::uint64_t>() <= 255) {
        out = static_cast<SkinType>(v->get<std::uint8_t>());
        return;
    }
    ReadEnum(r.file, *v, r.At("skinType"), out);
}

// Reads one kind's stat asset. The kind's row in kUnitKindTable supplies the key of the raw table,
// the member that holds it and the kind to check rows against, so one body serves every kind. The
// raw table may be left out because the stats come from ArmyDatas; CopyData then has nothing to
// import and returns false.
template <class Asset>
AnyAsset ReadStatAsset(Fields& o, AssetRefs& refs) {
    const auto& kindRow = UnitKindRowOf<Asset>();
    using Table = typename std::remove_cvref_t<decltype(kindRow)>::TableClass;
    const UnitKind& k = kindRow.facts;
    auto asset = std::make_shared<Asset>();
    (*asset).*kindRow.raw =
        RefField<Table>(refs, o, k.rawField, Expect::One(k.rawType), Need::Optional);
    ForEachEntry(o, "ArmyDatas", Need::Required, [&](const json& v, const std::string& ptr) {
        ArmyConfigData row;
        WithObject(o.file, v, ptr, "a stat row (ArmyConfigData)", [&](Fields& r) {
            r.Int("LevelID", row.LevelID);
            // The kinds are compared only once UnitID has been read, so an unreadable one does not
            // also cause a mismatch warning. A mismatch leaves the row in the list.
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
        // Added whatever became of its fields, because position is the unit level: if entry 1 were
        // dropped, the stats of level 3 would be found as level 2.
        asset->ArmyDatas.push_back(std::move(row));
    });
    // Handed on as the base class, the type under which ReadArmyDatabase asks for it.
    return std::shared_ptr<ArmyData>(std::move(asset));
}

// The import narrows SkinID to its low byte without a range test; a byte with no skin name is
// kept as it is (the stat row then holds the number).
void CheckSkinId(Fields& r, const json& v, std::int32_t skinId) {
    // Must narrow the same way as NarrowSkin in army_kind_data.cpp, or the warning would name a
    // skin the import does not produce. 3 returns silently; 257 gives 1 and is reported as Egg; -1
    // gives 255, which has no name, so both remarks apply; 200 is reported only for having no
    // name.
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

// Reads one kind's raw table, keeping UnitID as text and SkinID at full width. Conversion is left
// to ImportArmyRow; here it is only tried out, to warn about values the import would change.
template <class Asset>
AnyAsset ReadRawTable(Fields& o, AssetRefs&) {
    const auto& kindRow = UnitKindRowOf<Asset>();
    using Table = typename std::remove_cvref_t<decltype(kindRow)>::TableClass;
    using Row = typename std::remove_cvref_t<decltype(kindRow)>::RowClass;
    const UnitKind& k = kindRow.facts;
    auto table = std::make_shared<Table>();
    const std::string what = "a raw row (" + std::string(k.rawRow) + ")";
    ForEachEntry(o, k.rawList, Need::Required, [&](const json& v, const std::string& ptr) {
        Row row;
        WithObject(o.file, v, ptr, what, [&](Fields& r) {
            r.Int("LevelID", row.LevelID);
            if (const json* id = r.Get("UnitID", Need::Required)) {
                if (ReadOptionalText(r.file, *id, r.At("UnitID"), row.UnitID)) {
                    // The same conversion the import uses, so the warning shows its real result.
                    // "kong" in a Kong table becomes Wolf and is reported; in a Wolf table the
                    // same text passes without a warning, since Wolf is the right outcome there.
                    const ArmyType imported = ArmyData::ConvertArmyType(row.UnitID);
                    if (imported != k.kind) {
                        r.file.Warning(
                            r.At("UnitID"),
                            Describe(*id) + " imports as " + std::string(ToString(imported)) +
                                " in a " + std::string(k.name) + " table (the names are exact: " +
                                UnitKindNames(&UnitKind::name, ", ") + "; anything else is " +
                                std::string(ToString(kUnknownUnitKind)) + ")");
                    }
                }
            }
            const json* skin = r.Get("SkinID", Need::Required);
            // CheckSkinId runs only after a successful read; otherwise it would judge the row's
            // default number instead of the file's value.
            if (skin && ReadInt(r.file, *skin, r.At("SkinID"), row.SkinID)) {
                CheckSkinId(r, *skin, row.SkinID);
            }
            r.Text("Sprite", row.Sprite, Need::Optional);
            ReadStats(r, {row.Hp, row.GoldReward, row.UnitAttack, row.RopeAttack, row.BarAttack,
                          row.RandomFireRate});
        });
        ((*table).*kindRow.rows).push_back(std::move(row));
    });
    // Returned as its concrete class, which is what RefField asks for when a stat asset names its
    // raw table.
    return table;
}

}  // namespace

std::vector<std::string> UnitKindNameList() {
    std::vector<std::string> names;
    for (const UnitKind& kind : UnitKinds()) names.emplace_back(kind.name);
    return names;
}

// True means `out` was set. On false it is untouched, either because a schema is being recorded or
// because the error has already been reported, so callers need not report it again.
bool ReadUnitKind(FileReader& f, const json& v, const std::string& ptr, ArmyType& out) {
    if (SchemaRecorder* d = f.Describing()) {
        d->Value(ptr, {{"enum", UnitKindNameList()}});
        return false;
    }
    if (v.is_string()) {
        const std::optional<ArmyType> kind = FromString<ArmyType>(v.get_ref<const std::string&>());
        // None is a value of ArmyType but not a unit, so its name is refused like an unknown one.
        if (kind && *kind != ArmyType::None) {
            out = *kind;
            return true;
        }
    }
    f.Error(ptr, "expected a unit kind (" + UnitKindNames(&UnitKind::name, " or ") + "), found " +
                     Describe(v));
    return false;
}

// Accepts the stat asset of every kind, not one in particular; whether the asset suits the kind it
// is listed under is checked in ReadArmyDatabase.
Expect UnitKindAsset() {
    Expect e;
    for (const UnitKind& kind : UnitKinds()) e.types.push_back(kind.assetType);
    e.description = "a unit kind asset (" + UnitKindNames(&UnitKind::assetType, " or ") + ")";
    return e;
}

void AddUnitKindAssetTypes(std::vector<AssetType>& types) {
    // Every stat asset first, then every raw table: the order messages list the types in.
    ForEachUnitKindRow([&](const auto& row) {
        using Asset = typename std::remove_cvref_t<decltype(row)>::AssetClass;
        // Each row's class selects its own instantiation, so a kind added to kUnitKindTable is
        // registered without a change here.
        types.push_back({row.facts.assetType, &ReadStatAsset<Asset>});
    });
    ForEachUnitKindRow([&](const auto& row) {
        using Asset = typename std::remove_cvref_t<decltype(row)>::AssetClass;
        types.push_back({row.facts.rawType, &ReadRawTable<Asset>});
    });
}
