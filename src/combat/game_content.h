#pragma once
// The designers' content as the game manager holds it (its `pooler` and `gameData`), or
// nullptr when there is no game manager or it holds none (a bare test scene).

class GameData;
class ObjectPooler;

namespace GameContent {
const ObjectPooler* Pooler();
const GameData* Data();
}  // namespace GameContent
