/*
 * Finds a unit's kind by testing its runtime class against each kind in turn; a class that matches
 * none gives None.
 */
#include "combat/army_kinds.h"

ArmyType KindOf(const Army& army) {
    if (dynamic_cast<const Chicken*>(&army)) return ArmyType::Chicken;
    if (dynamic_cast<const Kong*>(&army)) return ArmyType::Kong;
    if (dynamic_cast<const Godzila*>(&army)) return ArmyType::Godzila;
    if (dynamic_cast<const Darkvander*>(&army)) return ArmyType::Darkvander;
    if (dynamic_cast<const Wolf*>(&army)) return ArmyType::Wolf;
    return ArmyType::None;
}
