#pragma once
// The player's stored entries a window match begins with — the level being played and the
// progress the title screen's level grid shows — kept in its replay file, and put back into the
// (scratch) store before the replay builds the scene, so the same clicks meet the same screens.

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace App {

using StoredEntries = std::vector<std::pair<std::string, std::int32_t>>;

// The present integer entries of the game's progress keys in the engine's store.
StoredEntries SnapshotStoredProgress();

// The game saves progress when it pauses and quits, and a replay plays the recorded pauses and
// quit again: while one of these lives the engine's store is a scratch folder of its own (gone
// with it, and the store back where it was), so the player's own entries stay as they were.
class ScratchSettings {
public:
    ScratchSettings();
    ~ScratchSettings();
    ScratchSettings(const ScratchSettings&) = delete;
    ScratchSettings& operator=(const ScratchSettings&) = delete;

private:
    std::filesystem::path previous_, dir_;
};

// Empties the engine's store and writes `entries` into it: only ever under ScratchSettings.
void RestoreStoredProgress(const StoredEntries& entries);

}  // namespace App
