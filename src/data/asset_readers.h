#pragma once
// The reader of each asset type, each defined next to its type (level_data_reader.cpp for
// LevelData, ...); asset_types.cpp maps the type names written in the files to them.

#include "data/asset_reader.h"

AnyAsset ReadGameData(Fields& o, AssetRefs& refs);
AnyAsset ReadLevelData(Fields& o, AssetRefs& refs);
AnyAsset ReadMapData(Fields& o, AssetRefs& refs);
AnyAsset ReadArmyDatabase(Fields& o, AssetRefs& refs);
AnyAsset ReadGameConfiguration(Fields& o, AssetRefs& refs);
AnyAsset ReadRawRopeData(Fields& o, AssetRefs& refs);
AnyAsset ReadRawBarData(Fields& o, AssetRefs& refs);
// The object spawner's template names (object_pooler_data_reader.cpp).
AnyAsset ReadObjectPooler(Fields& o, AssetRefs& refs);

// The unit kinds' asset types, each kind's stat asset and raw table with their readers
// (army_data_reader.cpp).
void AddUnitKindAssetTypes(std::vector<AssetType>& types);
// What a reference to a kind's stat asset accepts: that of any kind.
Expect UnitKindAsset();
// A unit kind's name (not None), with one message for everything else wherever a kind is
// written: a unit record's unitID, a key of the kind database.
bool ReadUnitKind(FileReader& f, const json& v, const std::string& ptr, ArmyType& out);
// The kinds' names as the files write them.
std::vector<std::string> UnitKindNameList();
