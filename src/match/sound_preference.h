#pragma once
// The player's sound choice: on or off, kept in the settings store ("sound_muted", 1 when
// off) so the next start sounds the same. Muting takes effect at once.

namespace SoundPreference {

inline constexpr const char* kMutedKey = "sound_muted";

// The stored choice (sound on when never chosen).
bool StoredMuted();
// Mutes or unmutes now and stores the choice.
void SetMuted(bool muted);
void Toggle();

}  // namespace SoundPreference
