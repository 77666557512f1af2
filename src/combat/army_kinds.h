#pragma once
// The unit kinds' classes, one per row of the table of kinds (data/unit_kinds.h). They add
// nothing to Army but the kind they stand for: their templates and stat tables tell them apart.

#include "combat/army.h"
#include "data/army_kind_data.h"
#include "engine/scene/component.h"

template <class Self, ArmyType K>
class ArmyKind : public Engine::Cloneable<Self, Army> {
    static_assert(HasUnitKindRow(K), "a unit class whose kind has no row in kUnitKindTable");

public:
    static constexpr ArmyType kKind = K;
    ArmyType ClassKind() const final { return K; }
};

class Chicken : public ArmyKind<Chicken, ArmyType::Chicken> {};
class Kong : public ArmyKind<Kong, ArmyType::Kong> {};
class Godzila : public ArmyKind<Godzila, ArmyType::Godzila> {};
class Darkvander : public ArmyKind<Darkvander, ArmyType::Darkvander> {};
class Wolf : public ArmyKind<Wolf, ArmyType::Wolf> {};

// The kind a unit's class stands for (None for a plain Army subclass of no kind).
inline ArmyType KindOf(const Army& army) {
    return army.ClassKind();
}
