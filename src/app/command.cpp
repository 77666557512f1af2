#include "app/command.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <string>
#include <system_error>

#include "app/match_runner.h"
#include "engine/random/random.h"
#include "engine/settings/settings_store.h"

#ifndef RR_SOURCE_ASSETS
#define RR_SOURCE_ASSETS "assets"
#endif
#ifndef RR_INSTALLED_ASSETS
#define RR_INSTALLED_ASSETS "../share/roperumble"
#endif

namespace App {

namespace {

// CLI11 reads unsigned numbers with strtoull in base 0: "-1" would wrap round, "010" would be
// octal and anything past 2^64 - 1 would saturate, each silently replaying some other seed. A
// seed is written in decimal digits only; the text is handed on without leading zeros.
CLI::Validator SeedNumber() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            const bool digitsOnly =
                !text.empty() &&
                std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
            std::uint64_t value = 0;
            // On digits alone from_chars fails only when the number does not fit in 64 bits.
            if (digitsOnly &&
                std::from_chars(text.data(), text.data() + text.size(), value).ec == std::errc{}) {
                text = std::to_string(value);
                return {};
            }
            return "a seed is a whole number from 0 to 18446744073709551615, got '" + text + "'";
        },
        "");
}

}  // namespace

void AddCommonOptions(CLI::App& command, CommonOptions& common) {
    command.add_option("--assets", common.assetsDir, "Designer data folder");
    command.add_option("--data-dir", common.dataDir, "Folder for settings and screenshots");
    command
        .add_option("--seed", common.seed,
                    "Seed of the shared random generator; a seed replays the same match")
        ->transform(SeedNumber())
        ->type_name("UINT64");
}

void ApplyCommonOptions(const CommonOptions& common) {
    if (!common.dataDir.empty()) Engine::SettingsStore::SetCurrentDirectory(common.dataDir);
    if (common.seed) Engine::Random::InitState(*common.seed);
}

void AddMatchOptions(CLI::App& command, MatchSettings& settings, bool withAutoplay) {
    if (withAutoplay)
        command.add_flag("--autoplay", settings.autoplay,
                         "The bot plays the player's side through the touch service");
    command.add_option("--skill", settings.skill, "The bot's aim: 1 exact, 0 widely scattered")
        ->check(CLI::Range(0.0f, 1.0f))
        ->capture_default_str();
    command
        .add_option("--max-seconds", settings.maxSeconds,
                    "Game seconds a match may last from the fight button; then it is unfinished")
        ->check(CLI::Range(1e-3, 1e7))
        ->capture_default_str();
    // Below about 7 a frame would need more physics steps than one frame may catch up.
    command
        .add_option("--fps", settings.fps,
                    "Frames per second of game time; the physics keeps its 0.02 s steps, so at 30 "
                    "most frames run two")
        ->check(CLI::Range(10.0, 1000.0))
        ->capture_default_str();
}

std::string AssetsDir(const CommonOptions& common) {
    if (!common.assetsDir.empty()) return common.assetsDir;
    // Installed, the data sits at a fixed place relative to the program's own folder (any
    // prefix, any working directory); a program in its build folder plays the source tree's.
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const std::filesystem::path installed =
            (self.parent_path() / RR_INSTALLED_ASSETS).lexically_normal();
        if (std::filesystem::is_regular_file(installed / "GameData.json", ec))
            return installed.string();
    }
    return RR_SOURCE_ASSETS;
}

}  // namespace App
