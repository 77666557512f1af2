/*
 * Forwards each read to a function pointer held in one shared source, falling back to nullptr or
 * Normal while that pointer is unset.
 */
#include "combat/game_content.h"

namespace GameContent {
namespace {
Source source_;
}  // namespace

const ObjectPooler* Pooler() {
    return source_.pooler ? source_.pooler() : nullptr;
}

const GameData* Data() {
    return source_.data ? source_.data() : nullptr;
}

Difficulty MatchDifficulty() {
    return source_.difficulty ? source_.difficulty() : Difficulty::Normal;
}

void SetSource(Source source) {
    source_ = source;
}

}  // namespace GameContent
