#include "match/player_profile.h"

#include "engine/settings/settings_store.h"
#include "match/player_pref_param.h"

PlayerProfile::PlayerProfile() {
    Load();
}

void PlayerProfile::Load() {
    // A wrong-typed entry is reported by the store and counts as missing.
    GameLevel = Engine::SettingsStore::Current().GetInt(PlayerPrefParam::GAME_LEVEL, 1);
}

void PlayerProfile::Save() {
    if (saves_) Engine::SettingsStore::Current().SetInt(PlayerPrefParam::GAME_LEVEL, GameLevel);
}

void PlayerProfile::UseOwnLevel(std::int32_t value) {
    saves_ = false;
    GameLevel = value;
}

// Overflow wraps like a 32-bit counter instead of being undefined.
void PlayerProfile::AddLevel(std::int32_t value) {
    SetLevel(static_cast<std::int32_t>(static_cast<std::uint32_t>(GameLevel) +
                                       static_cast<std::uint32_t>(value)));
}

void PlayerProfile::SetLevel(std::int32_t value) {
    if (value == GameLevel) return;  // no change, nothing to write
    GameLevel = value;
    Save();
}
