#pragma once
// The five unit kinds. They add nothing to Army: their templates and stat tables tell them
// apart.

#include "combat/army.h"
#include "engine/scene/component.h"

class Chicken : public Engine::Cloneable<Chicken, Army> {};
class Kong : public Engine::Cloneable<Kong, Army> {};
class Godzila : public Engine::Cloneable<Godzila, Army> {};
class Darkvander : public Engine::Cloneable<Darkvander, Army> {};
class Wolf : public Engine::Cloneable<Wolf, Army> {};

// The kind a unit's class stands for (None for a plain Army subclass of none of the five).
ArmyType KindOf(const Army& army);
