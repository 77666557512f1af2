#pragma once
// The designers' content as the game manager holds it (its `pooler` and `gameData`), or
// nullptr when there is no game manager or it holds none (a bare test scene).
//
// The units, projectiles and the level builder read it here rather than from the manager,
// which belongs to the match above them: the manager names itself as the source when it comes
// to life, and every read asks the source again, so a reload or a new manager is seen at once.

#include "data/types.h"

class GameData;
class ObjectPooler;

namespace GameContent {
const ObjectPooler* Pooler();
const GameData* Data();
// The difficulty of the match the manager plays (Normal without a manager): the level build
// scales the enemy's stats by the record's scale for it.
Difficulty MatchDifficulty();

struct Source {
    const ObjectPooler* (*pooler)() = nullptr;
    const GameData* (*data)() = nullptr;
    Difficulty (*difficulty)() = nullptr;
};
void SetSource(Source source);
}  // namespace GameContent
