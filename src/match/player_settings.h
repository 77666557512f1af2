#pragma once
// The player's settings beyond sound on/off, kept in the settings store beside the level
// progress so the next start looks and sounds the same. Entries that were never written, or
// hold anything but one of the choices, read as the game's own look: full volume, text at
// 100 %, team marks by colour alone, a window.
//   "effects_volume"  0, 25, 50, 75 or 100 (percent of each effect's own loudness)
//   "text_size"       100, 125 or 150 (percent)
//   "team_marks"      1: a shape per side on units, bars and counters, besides the colour
//   "fullscreen"      1: the window game starts fullscreen
// Each change takes effect at once and is stored.

#include <cstdint>

namespace PlayerSettings {

inline constexpr const char* kVolumeKey = "effects_volume";
inline constexpr const char* kTextSizeKey = "text_size";
inline constexpr const char* kTeamMarksKey = "team_marks";
inline constexpr const char* kFullscreenKey = "fullscreen";

std::int32_t Volume();
std::int32_t TextSize();
bool TeamMarks();
// The running window's state (the stored choice with no application running).
bool Fullscreen();
bool StoredFullscreen();

// The next choice in turn, as the settings screen's entries step through them (after the last,
// the first again), applied and stored.
void NextVolume();
void NextTextSize();
void ToggleTeamMarks();
// Applies to the running window as well (a platform without one only remembers it).
void ToggleFullscreen();

// The stored volume, text size and team marks put in force (fullscreen is the window's own
// start-up choice: see the window game).
void ApplyStored();

}  // namespace PlayerSettings
