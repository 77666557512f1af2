#pragma once
// Side: one team's part of the level controller — the container its formation is built under, the
// list of its units in spawn order and the register of the living ones by Id. The controller owns
// the fields (their names are the level's); a Side is a view of one team's set, taken for one call
// and never kept, so code that does the same for both teams is written once and picks the team by
// value.

#include <cstdint>
#include <map>
#include <vector>

#include "engine/scene/ref.h"

namespace Engine {
class SceneObject;
}
class Army;

using ArmyList = std::vector<Engine::Ref<Army>>;
using ArmyDict = std::map<std::int32_t, Engine::Ref<Army>>;

struct Side {
    Engine::Ref<Engine::SceneObject>& parent;
    ArmyList& units;
    ArmyDict& alive;
};
