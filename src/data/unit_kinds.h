#pragma once
// The unit kinds as the rest of the game sees them: one row per kind, in ArmyType order. The
// names of the enumeration, the kind assets' types and their readers, the import, every
// message that lists the kinds, the spawner's check of its unit templates and the templates
// themselves read this table. The rows are written in army_kind_data.h, beside the asset
// classes they bind.
//
// A new kind is its ArmyType value (types.h), its raw table (raw_army_data.h), its stat asset
// class and its row (army_kind_data.h), its unit class (combat/army_kinds.h), its template
// (scenes/formation_templates.cpp) and its files in the asset folder.

#include <span>
#include <string>
#include <string_view>

#include "data/types.h"

struct UnitKind {
    ArmyType kind;
    std::string_view name;       // as designers write it ("Chicken"), and its unit template's
    std::string_view assetType;  // its stat asset's type ("ChickenData")
    std::string_view rawField;   // the stat asset's field naming its raw table ("rawChickenData")
    std::string_view rawType;    // the raw table's type ("RawCheckenData")
    std::string_view rawList;    // the raw table's list of rows ("rawCheckens")
    std::string_view rawRow;     // a raw row's type, as messages call it ("RawChecken")
};

// Kind i + 1 at position i: an ArmyType value is also the kind's position in the spawner's
// list of unit templates.
std::span<const UnitKind> UnitKinds();
// The row of a kind, or null for None and numbers that name no kind.
const UnitKind* FindUnitKind(ArmyType kind);

// What a raw row's kind text that names no kind imports as.
inline constexpr ArmyType kUnknownUnitKind = ArmyType::Wolf;

// One field of every kind for a message, joined by ", " and `last` before the last one:
// UnitKindNames(&UnitKind::name, " or ") is "Chicken, Kong, Godzila, Darkvander or Wolf".
std::string UnitKindNames(std::string_view UnitKind::*field, std::string_view last);
