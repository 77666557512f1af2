/*
 * Keeps the player's choices in the settings store and puts them in force in the audio, text, team
 * colours and window. No copy is cached: each step or toggle starts from the current choice,
 * stores the new one and then applies it. ApplyStored does the applying alone, from what the store
 * holds.
 */
#include "match/player_settings.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "combat/team_colour.h"
#include "engine/audio/audio.h"
#include "engine/canvas/text.h"
#include "engine/platform/application.h"
#include "engine/settings/settings_store.h"

namespace PlayerSettings {

namespace {

constexpr std::array<std::int32_t, 5> kVolumes{0, 25, 50, 75, 100};
constexpr std::array<std::int32_t, 3> kTextSizes{100, 125, 150};

template <std::size_t N>
std::int32_t StoredChoice(const char* key, const std::array<std::int32_t, N>& choices,
                          std::int32_t fallback) {
    const std::int32_t v = Engine::SettingsStore::Current().GetInt(key, fallback);
    // The fallback is returned unchecked, so it has to be one of the choices itself.
    return std::find(choices.begin(), choices.end(), v) != choices.end() ? v : fallback;
}

template <std::size_t N>
std::int32_t After(const std::array<std::int32_t, N>& choices, std::int32_t now) {
    const auto it = std::find(choices.begin(), choices.end(), now);
    // Of the volumes, 50 gives 75 and 100 wraps to 0. A value not in the list also gives the first
    // choice; testing for the end before std::next keeps the iterator from moving past it.
    return it == choices.end() || std::next(it) == choices.end() ? choices.front() : *std::next(it);
}

bool StoredFlag(const char* key) {
    return Engine::SettingsStore::Current().GetInt(key, 0) == 1;
}

void Store(const char* key, std::int32_t value) {
    Engine::SettingsStore::Current().SetInt(key, value);
}

void ApplyVolume(std::int32_t percent) {
    // The setter takes a factor, not a percentage: 25 becomes 0.25.
    Engine::Audio::SetVolume(static_cast<float>(percent) / 100.0f);
}

void ApplyTextSize(std::int32_t percent) {
    Engine::Text::SetSizeScale(static_cast<float>(percent) / 100.0f);
}

}  // namespace

std::int32_t Volume() {
    return StoredChoice(kVolumeKey, kVolumes, 100);
}

std::int32_t TextSize() {
    return StoredChoice(kTextSizeKey, kTextSizes, 100);
}

bool TeamMarks() {
    return StoredFlag(kTeamMarksKey);
}

bool StoredFullscreen() {
    return StoredFlag(kFullscreenKey);
}

bool Fullscreen() {
    if (Engine::Application* app = Engine::Application::Current())
        return app->GetPlatform().IsFullscreen();
    return StoredFullscreen();
}

void NextVolume() {
    const std::int32_t v = After(kVolumes, Volume());
    Store(kVolumeKey, v);
    ApplyVolume(v);
}

void NextTextSize() {
    const std::int32_t v = After(kTextSizes, TextSize());
    Store(kTextSizeKey, v);
    ApplyTextSize(v);
}

void ToggleTeamMarks() {
    const bool on = !TeamMarks();
    Store(kTeamMarksKey, on ? 1 : 0);
    TeamColour::SetShapesShown(on);
}

void ToggleFullscreen() {
    // Flips what the window shows, not the stored flag: with 1 stored but the window not
    // fullscreen, this turns fullscreen on and stores 1 again.
    const bool on = !Fullscreen();
    Store(kFullscreenKey, on ? 1 : 0);
    if (Engine::Application* app = Engine::Application::Current())
        app->GetPlatform().SetFullscreen(on);
}

void ApplyStored() {
    ApplyVolume(Volume());
    ApplyTextSize(TextSize());
    TeamColour::SetShapesShown(TeamMarks());
}

}  // namespace PlayerSettings
