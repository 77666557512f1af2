/*
 * Builds an ArmyDatabase from a JSON object whose keys are kind names and whose values refer to
 * kind assets. Faults are reported and the caller gets a database in every case, perhaps with
 * fewer entries or none.
 */
#include "data/army_database.h"
#include "data/asset_readers.h"
#include "data/unit_kinds.h"

AnyAsset ReadArmyDatabase(Fields& o, AssetRefs& refs) {
    auto database = std::make_shared<ArmyDatabase>();
    const json* v = o.Get("armyDatabase", Need::Required);
    if (!v) return database;
    if (!v->is_object()) {
        o.file.Error(o.At("armyDatabase"),
                     "expected an object from unit kind to kind asset, found " + Describe(*v));
        return database;
    }
    const std::string base = o.At("armyDatabase");
    for (auto it = v->begin(); it != v->end(); ++it) {
        const std::string ptr = JsonPointerChild(base, it.key());
        const std::optional<ArmyType> kind = FromString<ArmyType>(it.key());
        if (!kind || *kind == ArmyType::None) {
            o.file.Error(ptr, QuoteText(it.key()) + " is no unit kind (expected " +
                                  UnitKindNames(&UnitKind::name, " or ") + ")");
            // The result is dropped, as there is no kind to file it under; the reference is still
            // followed so that it gets checked too.
            Ref<ArmyData>(refs, o.file, it.value(), ptr, UnitKindAsset(), Need::Optional);
            continue;
        }
        auto asset = Ref<ArmyData>(refs, o.file, it.value(), ptr, UnitKindAsset(), Need::Optional);
        // A mismatch is kept, because FindRow goes by the key: a Wolf entry naming a KongData
        // gives Wolf units Kong stats.
        if (asset && asset->Kind() != *kind) {
            o.file.Warning(ptr, "the " + std::string(ToString(*kind)) + " entry names " +
                                    QuoteText(it.value().get<std::string>()) + ", a " +
                                    std::string(asset->TypeName()) + ": " +
                                    std::string(ToString(*kind)) + " units would get " +
                                    std::string(ToString(asset->Kind())) + " stats");
        }
        // A reference that yields no asset still makes an entry, holding null.
        database->armyDatabase[*kind] = std::move(asset);
    }
    return database;
}
