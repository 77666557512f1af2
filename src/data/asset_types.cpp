/*
 * Ties each asset type's name to the function that reads it, and reads an asset's fields through
 * that pairing. The table is built on first use and does not change afterwards, so lookups can
 * hand out pointers into it. Expectations about a reference's type take their names from the same
 * table.
 */
#include <algorithm>
#include <cassert>

#include "data/asset_readers.h"

// Adding an asset type: its reader next to the type, and one line here (a unit kind's two
// come with its row in the table of kinds).
const std::vector<AssetType>& AssetTypes() {
    // Because the finished vector is const and static, the pointers FindAssetType returns stay
    // valid until the program exits.
    static const std::vector<AssetType> types = [] {
        std::vector<AssetType> all{
            {"GameData", ReadGameData},
            {"LevelData", ReadLevelData},
            {"MapData", ReadMapData},
            {"ArmyDatabase", ReadArmyDatabase},
            {"GameConfiguration", ReadGameConfiguration},
            {"RawRopeData", ReadRawRopeData},
            {"RawBarData", ReadRawBarData},
            {"ObjectPooler", ReadObjectPooler},
        };
        AddUnitKindAssetTypes(all);
        return all;
    }();
    return types;
}

const AssetType* FindAssetType(std::string_view name) {
    const std::vector<AssetType>& types = AssetTypes();
    const auto it = std::find_if(types.begin(), types.end(),
                                 [&](const AssetType& t) { return t.name == name; });
    return it == types.end() ? nullptr : &*it;
}

AnyAsset ReadAssetFields(Fields& o, const AssetType& type, AssetRefs& refs) {
    o.Get("type", Need::Required);
    if (SchemaRecorder* d = o.file.Describing())
        d->Value(o.At("type"), {{"const", std::string(type.name)}});
    std::string schema;
    o.Text("$schema", schema, Need::Optional);
    AnyAsset asset = type.read(o, refs);
    // Has to follow type.read: before that, the type's own fields have not been asked for.
    o.RejectUnknown();
    return asset;
}

bool Expect::Accepts(std::string_view type) const {
    return std::find(types.begin(), types.end(), type) != types.end();
}

Expect Expect::One(std::string_view type) {
    assert(FindAssetType(type) && "Expect::One names a type missing from AssetTypes()");
    // The article goes by a capital A alone: "an ArmyDatabase", but "a MapData". The name must not
    // be empty, since front() reads its first character.
    return {{type}, std::string(type.front() == 'A' ? "an " : "a ") + std::string(type)};
}

Expect Expect::Any() {
    Expect e;
    for (const AssetType& t : AssetTypes()) e.types.push_back(t.name);
    e.description = "an asset";
    return e;
}
