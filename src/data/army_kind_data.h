#pragma once
// The kind assets: each holds its kind's stat list (ArmyData) and the raw table its import
// reads. The raw table stays with the asset so the import can be run again. Below them,
// kUnitKindTable: the row of every unit kind (unit_kinds.h), binding its names to these
// classes.

#include <cstddef>
#include <memory>
#include <optional>
#include <tuple>
#include <type_traits>
#include <vector>

#include "data/army_data.h"
#include "data/raw_army_data.h"
#include "data/unit_kinds.h"

// What every kind asset does alike, read from the row of its class `Self`.
template <class Self>
class ArmyKindData : public ArmyData {
public:
    ArmyType Kind() const final;
    std::string_view TypeName() const final;
    const void* RawTable() const final;
    bool CopyData() final;
    std::optional<std::vector<ArmyConfigData>> ImportRows() const final;
};

class ChickenData final : public ArmyKindData<ChickenData> {
public:
    std::shared_ptr<RawCheckenData> rawChickenData;
};

class KongData final : public ArmyKindData<KongData> {
public:
    std::shared_ptr<RawKongData> rawKongData;
};

class GodzilaData final : public ArmyKindData<GodzilaData> {
public:
    std::shared_ptr<RawGodzilaData> rawGodzilaData;
};

class DarkvanderData final : public ArmyKindData<DarkvanderData> {
public:
    std::shared_ptr<RawDarkvanderData> rawDarkvanderData;
};

class WolfData final : public ArmyKindData<WolfData> {
public:
    std::shared_ptr<RawWolfData> rawWolfData;
};

// A kind's row: its names, and where its classes keep the raw table and its rows.
template <class Asset, class Table, class Row>
struct UnitKindRow {
    using AssetClass = Asset;
    using TableClass = Table;
    using RowClass = Row;

    UnitKind facts;
    std::shared_ptr<Table> Asset::*raw;
    std::vector<Row> Table::*rows;
};

template <class Asset, class Table, class Row>
constexpr UnitKindRow<Asset, Table, Row> MakeUnitKindRow(const UnitKind& facts,
                                                         std::shared_ptr<Table> Asset::*raw,
                                                         std::vector<Row> Table::*rows) {
    return {facts, raw, rows};
}

// In ArmyType order (unit_kinds.cpp checks).
// clang-format off
inline constexpr std::tuple kUnitKindTable{
    MakeUnitKindRow({ArmyType::Chicken, "Chicken", "ChickenData", "rawChickenData",
                     "RawCheckenData", "rawCheckens", "RawChecken"},
                    &ChickenData::rawChickenData, &RawCheckenData::rawCheckens),
    MakeUnitKindRow({ArmyType::Kong, "Kong", "KongData", "rawKongData",
                     "RawKongData", "rawKongs", "RawKong"},
                    &KongData::rawKongData, &RawKongData::rawKongs),
    MakeUnitKindRow({ArmyType::Godzila, "Godzila", "GodzilaData", "rawGodzilaData",
                     "RawGodzilaData", "rawGodzilas", "RawGodzila"},
                    &GodzilaData::rawGodzilaData, &RawGodzilaData::rawGodzilas),
    MakeUnitKindRow({ArmyType::Darkvander, "Darkvander", "DarkvanderData", "rawDarkvanderData",
                     "RawDarkvanderData", "rawDarkvanders", "RawDarkvander"},
                    &DarkvanderData::rawDarkvanderData, &RawDarkvanderData::rawDarkvanders),
    MakeUnitKindRow({ArmyType::Wolf, "Wolf", "WolfData", "rawWolfData",
                     "RawWolfData", "rawWolfs", "RawWolf"},
                    &WolfData::rawWolfData, &RawWolfData::rawWolfs),
};
// clang-format on

// Calls `f` with every row, in table order.
template <class F>
constexpr void ForEachUnitKindRow(F&& f) {
    std::apply([&](const auto&... row) { (f(row), ...); }, kUnitKindTable);
}

// Whether the table has a row for the kind; for the classes that stand for a kind to check.
constexpr bool HasUnitKindRow(ArmyType kind) {
    return std::apply([&](const auto&... row) { return ((row.facts.kind == kind) || ...); },
                      kUnitKindTable);
}

// The row of a kind asset class.
template <class Asset, std::size_t I = 0>
constexpr const auto& UnitKindRowOf() {
    if constexpr (I == std::tuple_size_v<std::remove_const_t<decltype(kUnitKindTable)>>) {
        static_assert(I != I, "a kind asset class without its row in kUnitKindTable");
    } else if constexpr (std::is_same_v<
                             typename std::tuple_element_t<
                                 I, std::remove_const_t<decltype(kUnitKindTable)>>::AssetClass,
                             Asset>) {
        return std::get<I>(kUnitKindTable);
    } else {
        return UnitKindRowOf<Asset, I + 1>();
    }
}

// The stat row the import makes of a raw row (army_kind_data.cpp).
ArmyConfigData ImportArmyRow(const RawArmyRow& raw);

template <class Self>
ArmyType ArmyKindData<Self>::Kind() const {
    return UnitKindRowOf<Self>().facts.kind;
}

template <class Self>
std::string_view ArmyKindData<Self>::TypeName() const {
    return UnitKindRowOf<Self>().facts.assetType;
}

template <class Self>
const void* ArmyKindData<Self>::RawTable() const {
    return (static_cast<const Self&>(*this).*UnitKindRowOf<Self>().raw).get();
}

template <class Self>
std::optional<std::vector<ArmyConfigData>> ArmyKindData<Self>::ImportRows() const {
    const auto& row = UnitKindRowOf<Self>();
    const auto& table = static_cast<const Self&>(*this).*row.raw;
    if (!table) return std::nullopt;
    std::vector<ArmyConfigData> out;
    out.reserve(((*table).*row.rows).size());
    for (const RawArmyRow& raw : (*table).*row.rows) out.push_back(ImportArmyRow(raw));
    return out;
}

template <class Self>
bool ArmyKindData<Self>::CopyData() {
    std::optional<std::vector<ArmyConfigData>> rows = ImportRows();
    if (!rows) return false;
    ArmyDatas = std::move(*rows);
    return true;
}
