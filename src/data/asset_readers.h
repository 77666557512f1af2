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

// The five unit kinds, each with a stat asset and a raw table (army_data_reader.cpp).
AnyAsset ReadChickenData(Fields& o, AssetRefs& refs);
AnyAsset ReadKongData(Fields& o, AssetRefs& refs);
AnyAsset ReadGodzilaData(Fields& o, AssetRefs& refs);
AnyAsset ReadDarkvanderData(Fields& o, AssetRefs& refs);
AnyAsset ReadWolfData(Fields& o, AssetRefs& refs);
AnyAsset ReadRawCheckenData(Fields& o, AssetRefs& refs);
AnyAsset ReadRawKongData(Fields& o, AssetRefs& refs);
AnyAsset ReadRawGodzilaData(Fields& o, AssetRefs& refs);
AnyAsset ReadRawDarkvanderData(Fields& o, AssetRefs& refs);
AnyAsset ReadRawWolfData(Fields& o, AssetRefs& refs);
// What a reference to a kind's stat asset accepts: any of the five.
Expect UnitKindAsset();
