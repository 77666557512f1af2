#include "combat/game_content.h"

#include "match/game_manager.h"

namespace GameContent {

const ObjectPooler* Pooler() {
    const GameManager* gm = GameManager::Instance();
    return gm ? gm->pooler.get() : nullptr;
}

const GameData* Data() {
    const GameManager* gm = GameManager::Instance();
    return gm ? gm->gameData.get() : nullptr;
}

}  // namespace GameContent
