/*
 * Reads the object that maps unit kinds to their stat assets. Each key goes through ReadUnitKind
 * and each value is resolved as a reference to a kind asset. A bad key is skipped, while an asset
 * of another kind only brings a warning and is stored.
 */
#include "data/army_database.h"
#include "data/asset_readers.h"
#include "data/unit_kinds.h"

AnyAsset ReadArmyDatabase(Fields& o, AssetRefs& refs) {
    auto database = std::make_shared<ArmyDatabase>();
    const json* v = o.Get("armyDatabase", Need::Required);
    if (!v) return database;
    if (SchemaRecorder* d = o.file.Describing()) {
        d->Members(o.At("armyDatabase"), UnitKindNameList());
        // One pattern child stands for all keys; the resolved result is not needed.
        Ref<ArmyData>(refs, o.file, *v, JsonPointerChild(o.At("armyDatabase"), "*"),
                      UnitKindAsset(), Need::Optional);
        return database;
    }
    if (!v->is_object()) {
        o.file.Error(o.At("armyDatabase"),
                     "expected an object from unit kind to kind asset, found " + Describe(*v));
        return database;
    }
    const std::string base = o.At("armyDatabase");
    for (auto it = v->begin(); it != v->end(); ++it) {
        const std::string ptr = JsonPointerChild(base, it.key());
        ArmyType kindRead = ArmyType::None;
        if (!ReadUnitKind(o.file, json(it.key()), ptr, kindRead)) {
            // The value is still resolved under a bad key, so its own mistakes show up in the same
            // run.
            Ref<ArmyData>(refs, o.file, it.value(), ptr, UnitKindAsset(), Need::Optional);
            continue;
        }
        const std::optional<ArmyType> kind = kindRead;
        auto asset = Ref<ArmyData>(refs, o.file, it.value(), ptr, UnitKindAsset(), Need::Optional);
        // A missing asset has no kind to compare.
        if (asset && asset->Kind() != *kind) {
            o.file.Warning(ptr, "the " + std::string(ToString(*kind)) + " entry names " +
                                    QuoteText(it.value().get<std::string>()) + ", a " +
                                    std::string(asset->TypeName()) + ": " +
                                    std::string(ToString(*kind)) + " units would get " +
                                    std::string(ToString(asset->Kind())) + " stats");
        }
        // An entry without an asset is stored as null, so a key being present does not prove there
        // are stats.
        database->armyDatabase[*kind] = std::move(asset);
    }
    return database;
}
