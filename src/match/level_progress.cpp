#include "match/level_progress.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/settings/settings_store.h"
#include "match/player_pref_param.h"

namespace LevelProgress {
namespace {

std::string ResultKey(std::int32_t level) {
    return PlayerPrefParam::GAME_LEVEL_RESULT + std::to_string(level);
}

void SetIfChanged(const std::string& key, std::int32_t value) {
    Engine::SettingsStore& store = Engine::SettingsStore::Current();
    if (!store.HasKey(key) || store.GetInt(key) != value) store.SetInt(key, value);
}

}  // namespace

std::int32_t HighestReached(std::int32_t playing) {
    const std::int32_t stored =
        Engine::SettingsStore::Current().GetInt(PlayerPrefParam::GAME_LEVEL_MAX, 1);
    return std::max({stored, playing, std::int32_t{1}});
}

void NoteReached(std::int32_t level) {
    // Raised, never set: another window on the same folder may have got further meanwhile.
    if (level > HighestReached(1))
        Engine::SettingsStore::Current().RaiseInt(PlayerPrefParam::GAME_LEVEL_MAX, level);
}

void NoteResult(std::int32_t level, bool won) {
    NoteReached(level);
    if (won && level < std::numeric_limits<std::int32_t>::max()) NoteReached(level + 1);
    if (level >= 1)
        SetIfChanged(ResultKey(level), static_cast<std::int32_t>(won ? Result::Won : Result::Lost));
}

Result LastResult(std::int32_t level) {
    const std::int32_t stored = Engine::SettingsStore::Current().GetInt(ResultKey(level), 0);
    if (stored == static_cast<std::int32_t>(Result::Won)) return Result::Won;
    if (stored == static_cast<std::int32_t>(Result::Lost)) return Result::Lost;
    return Result::None;
}

}  // namespace LevelProgress
