/*
 * Keeps the difficulty as the enumerator's integer value under one settings key, so renumbering
 * the enum would change what saved entries mean.
 */
#include "match/difficulty_preference.h"

#include <cstdint>

#include "engine/settings/settings_store.h"

namespace DifficultyPreference {

Difficulty Stored() {
    const std::int32_t stored = Engine::SettingsStore::Current().GetInt(
        kKey, static_cast<std::int32_t>(Difficulty::Normal));
    // Matched case by case instead of cast, so a stray number never leaves here as a Difficulty.
    switch (stored) {
        case static_cast<std::int32_t>(Difficulty::Easy):
            return Difficulty::Easy;
        case static_cast<std::int32_t>(Difficulty::Hard):
            return Difficulty::Hard;
        default:
            return Difficulty::Normal;
    }
}

void Store(Difficulty difficulty) {
    Engine::SettingsStore::Current().SetInt(kKey, static_cast<std::int32_t>(difficulty));
}

Difficulty Next(Difficulty difficulty) {
    switch (difficulty) {
        case Difficulty::Easy:
            return Difficulty::Normal;
        case Difficulty::Normal:
            return Difficulty::Hard;
        case Difficulty::Hard:
            return Difficulty::Easy;
    }
    // Reached only when the argument holds none of the enumerators handled above.
    return Difficulty::Normal;
}

}  // namespace DifficultyPreference
