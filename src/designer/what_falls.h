#pragma once
// What falls if a rope or a plank breaks now, read from the formation's attachments as they
// are at this moment (no physics is run): a rope lets go of the plank it carries, a plank is
// let go by its rope; either way that plank falls with every unit, rope and plank hanging
// below it. The support that breaks is counted only when it falls itself: a broken rope stays
// hanging from its top. A support already broken holds only a decoy, so nothing more falls.

#include <cstdint>
#include <vector>

#include "engine/scene/ref.h"

class Army;
class Bar;
class Vines;

struct FallingSet {
    std::vector<Engine::Ref<Bar>> planks;
    std::vector<Engine::Ref<Vines>> ropes;
    std::vector<Engine::Ref<Army>> units;
    std::int32_t playerUnits = 0;
    std::int32_t enemyUnits = 0;

    bool Empty() const { return planks.empty() && ropes.empty() && units.empty(); }
};

FallingSet WhatFallsIfBroken(const Vines& rope);
FallingSet WhatFallsIfBroken(const Bar& plank);
