#include "match/player_profile.h"

#include "engine/settings/settings_store.h"
#include "match/player_pref_param.h"

PlayerProfile::PlayerProfile() {
    Load();
}

void PlayerProfile::Load() {
    // A wrong-typed entry is reported by the store and counts as missing.
    GameLevel = Engine::SettingsStore::Current().GetInt(PlayerPrefParam::GAME_LEVEL, 1);
    stored_ = GameLevel;
}

void PlayerProfile::Save() {
    if (!saves_) return;
    Engine::SettingsStore& store = Engine::SettingsStore::Current();
    // The number this window already stored, written again, would put back what another window
    // on the same folder has moved on from since: only a change of this window's goes out (and
    // a write that failed earlier is tried again).
    if (GameLevel == stored_) {
        store.Save();
        return;
    }
    store.SetInt(PlayerPrefParam::GAME_LEVEL, GameLevel);
    stored_ = GameLevel;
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
