#include "data/army_data.h"

#include <array>
#include <utility>

ArmyType ArmyData::ConvertArmyType(std::optional<std::string_view> type) {
    static constexpr std::array<std::pair<std::string_view, ArmyType>, 5> kNames{{
        {"Chicken", ArmyType::Chicken},
        {"Kong", ArmyType::Kong},
        {"Godzila", ArmyType::Godzila},
        {"Darkvander", ArmyType::Darkvander},
        {"Wolf", ArmyType::Wolf},
    }};
    if (type) {
        for (const auto& [name, kind] : kNames) {
            if (*type == name) return kind;
        }
    }
    return ArmyType::Wolf;
}

const ArmyConfigData* ArmyData::Row(std::int32_t unitLevel) const {
    if (unitLevel < 1 || static_cast<std::size_t>(unitLevel) > ArmyDatas.size()) return nullptr;
    return &ArmyDatas[static_cast<std::size_t>(unitLevel) - 1];
}
