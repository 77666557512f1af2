/*
 * Turns a kind's text into its ArmyType and a 1-based unit level into a pointer to the stat row.
 */
#include "data/army_data.h"

#include "data/unit_kinds.h"

ArmyType ArmyData::ConvertArmyType(std::optional<std::string_view> type) {
    if (type) {
        for (const UnitKind& kind : UnitKinds()) {
            if (*type == kind.name) return kind.kind;
        }
    }
    return kUnknownUnitKind;
}

const ArmyConfigData* ArmyData::Row(std::int32_t unitLevel) const {
    if (unitLevel < 1 || static_cast<std::size_t>(unitLevel) > ArmyDatas.size()) return nullptr;
    // Points into ArmyDatas, so it holds only until that list is changed or replaced.
    return &ArmyDatas[static_cast<std::size_t>(unitLevel) - 1];
}
