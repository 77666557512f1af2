#pragma once
// ArmyData: the stat list of one unit kind, the base of the kind assets. Entry i of
// ArmyDatas is the stats of unit level i + 1; a lookup goes by that position alone.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "data/army_config_data.h"
#include "data/types.h"

class ArmyData {
public:
    virtual ~ArmyData() = default;

    std::vector<ArmyConfigData> ArmyDatas;

    // The kind named by the text, compared exactly with the kinds' names (unit_kinds.h).
    // Anything else - other spellings, other case, an empty text, no text at all - is a Wolf
    // (kUnknownUnitKind); None never comes out.
    static ArmyType ConvertArmyType(std::optional<std::string_view> type);

    // The kind whose stats this asset holds and the asset's type name ("KongData").
    virtual ArmyType Kind() const = 0;
    virtual std::string_view TypeName() const = 0;

    // The import: replaces ArmyDatas with the rows made from the raw table, stat row i from raw
    // row i. With no raw table set there is nothing to import from: the stat list is kept as
    // it is and false comes back.
    virtual bool CopyData() = 0;
    // What the import would make, without changing anything; nothing without a raw table.
    virtual std::optional<std::vector<ArmyConfigData>> ImportRows() const = 0;

    // The raw table asset the import reads, or null.
    virtual const void* RawTable() const = 0;

    // The stat row for a 1-based unit level, or null when the list has no such row.
    const ArmyConfigData* Row(std::int32_t unitLevel) const;
};
