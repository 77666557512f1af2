/*
 * Keeps the live mute state and its stored setting in step.
 */
#include "match/sound_preference.h"

#include "engine/audio/audio.h"
#include "engine/settings/settings_store.h"

namespace SoundPreference {

bool StoredMuted() {
    return Engine::SettingsStore::Current().GetInt(kMutedKey, 0) != 0;
}

void SetMuted(bool muted) {
    Engine::Audio::SetMuted(muted);
    Engine::SettingsStore::Current().SetInt(kMutedKey, muted ? 1 : 0);
}

void Toggle() {
    // Flips what the audio is doing now, not the stored choice.
    SetMuted(!Engine::Audio::Muted());
}

}  // namespace SoundPreference
