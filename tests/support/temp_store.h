#pragma once
// TempStore: a fresh folder that is the settings store's folder for as long as the object
// lives, so a test never reads or writes the player's own settings. Declared before whatever
// plays a match, it is in place before that starts and outlives its teardown.

#include <filesystem>

#include "engine/settings/settings_store.h"
#include "support/temp_dir.h"

namespace TestSupport {

class TempStore {
public:
    TempStore() { Engine::SettingsStore::SetCurrentDirectory(dir_.Path()); }
    ~TempStore() {
        Engine::SettingsStore::SetCurrentDirectory(Engine::SettingsStore::DefaultDirectory());
    }
    TempStore(const TempStore&) = delete;
    TempStore& operator=(const TempStore&) = delete;

    const std::filesystem::path& Path() const { return dir_.Path(); }
    // The store as the next run of the game reads it.
    static Engine::SettingsStore Reopened() {
        return Engine::SettingsStore(Engine::SettingsStore::Current().File().parent_path());
    }

private:
    TempDir dir_;
};

}  // namespace TestSupport
