/*
 * Copies the general facts of each kind out of kUnitKindTable into a plain array at compile time,
 * and answers lookups and name lists from it. Lookups index by value, which the static_assert
 * below makes valid.
 */
#include "data/unit_kinds.h"

#include <array>
#include <cstddef>
#include <tuple>

#include "data/army_kind_data.h"

namespace {

// The table's rows can differ in type, so they are unpacked as a tuple and only their facts kept.
constexpr auto kKinds = std::apply(
    [](const auto&... row) { return std::array<UnitKind, sizeof...(row)>{row.facts...}; },
    kUnitKindTable);

constexpr bool InValueOrder() {
    for (std::size_t i = 0; i < kKinds.size(); ++i) {
        if (static_cast<std::size_t>(kKinds[i].kind) != i + 1) return false;
    }
    return true;
}
static_assert(InValueOrder(),
              "kUnitKindTable lists the kinds by ArmyType value, 1 first, with none left out");

}  // namespace

std::span<const UnitKind> UnitKinds() {
    return kKinds;
}

const UnitKind* FindUnitKind(ArmyType kind) {
    const auto value = static_cast<std::size_t>(kind);
    // Value 1 is at position 0; None and values past the end give null.
    return value >= 1 && value <= kKinds.size() ? &kKinds[value - 1] : nullptr;
}

std::string UnitKindNames(std::string_view UnitKind::*field, std::string_view last) {
    std::string joined;
    for (std::size_t i = 0; i < kKinds.size(); ++i) {
        // No separator goes before the first name; with five kinds, `last` is used at i = 4.
        if (i > 0) joined += i + 1 == kKinds.size() ? last : std::string_view(", ");
        joined += kKinds[i].*field;
    }
    return joined;
}
