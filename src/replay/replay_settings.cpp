#include "replay/replay_settings.h"

#include <stdlib.h>

#include <system_error>

#include "engine/settings/settings_store.h"
#include "match/difficulty_preference.h"
#include "match/player_pref_param.h"

namespace App {
namespace {

// Far above the levels any data ships; an entry past it would be none the game reads.
constexpr int kMaxLevelKeys = 1000;

std::vector<std::string> ProgressKeys() {
    std::vector<std::string> keys{PlayerPrefParam::GAME_LEVEL, "g_l_max",
                                  PlayerPrefParam::GAME_LESSON, DifficultyPreference::kKey};
    for (int level = 1; level <= kMaxLevelKeys; ++level)
        keys.push_back("g_l_result_" + std::to_string(level));
    for (int level = 1; level <= kMaxLevelKeys; ++level)
        keys.push_back(PlayerPrefParam::GAME_LEVEL_STARS + std::to_string(level));
    return keys;
}

}  // namespace

ScratchSettings::ScratchSettings()
    : previous_(Engine::SettingsStore::Current().File().parent_path()) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "roperumble-replay-XXXXXX").string();
    if (mkdtemp(pattern.data())) dir_ = pattern;
    // With no scratch folder the store points at one that does not exist: its writes fail
    // with a warning, and nothing of the player's is touched.
    Engine::SettingsStore::SetCurrentDirectory(
        dir_.empty() ? std::filesystem::path("/nonexistent/roperumble-replay") : dir_);
}

ScratchSettings::~ScratchSettings() {
    Engine::SettingsStore::SetCurrentDirectory(previous_);
    std::error_code ec;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
}

StoredEntries SnapshotStoredProgress() {
    const Engine::SettingsStore& store = Engine::SettingsStore::Current();
    StoredEntries entries;
    for (const std::string& key : ProgressKeys())
        if (store.HasKey(key)) entries.emplace_back(key, store.GetInt(key));
    return entries;
}

void RestoreStoredProgress(const StoredEntries& entries) {
    Engine::SettingsStore& store = Engine::SettingsStore::Current();
    store.DeleteAll();
    for (const auto& [key, value] : entries) store.SetInt(key, value);
}

}  // namespace App
