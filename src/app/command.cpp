#include "app/command.h"

#include "engine/random/random.h"
#include "engine/settings/settings_store.h"

#ifndef RR_SOURCE_ASSETS
#define RR_SOURCE_ASSETS "assets"
#endif

namespace App {

void AddCommonOptions(CLI::App& command, CommonOptions& common) {
    command.add_option("--assets", common.assetsDir, "Designer data folder");
    command.add_option("--data-dir", common.dataDir, "Folder for settings and screenshots");
}

void ApplyCommonOptions(const CommonOptions& common) {
    if (!common.dataDir.empty()) Engine::SettingsStore::SetCurrentDirectory(common.dataDir);
    if (common.seed) Engine::Random::InitState(*common.seed);
}

std::string AssetsDir(const CommonOptions& common) {
    return common.assetsDir.empty() ? std::string(RR_SOURCE_ASSETS) : common.assetsDir;
}

}  // namespace App
