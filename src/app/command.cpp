#include "app/command.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/io/output_file.h"
#include "engine/log/log.h"
#include "engine/random/random.h"
#include "engine/settings/settings_store.h"
#include "engine/text/language.h"
#include "match/player_pref_param.h"
#include "runner/match_runner.h"

// Both relative to the program's own folder (the build sets them).
#ifndef RR_SOURCE_ASSETS
#define RR_SOURCE_ASSETS "../assets"
#endif
#ifndef RR_INSTALLED_ASSETS
#define RR_INSTALLED_ASSETS "../share/games/roperumble"
#endif
#ifndef RR_INSTALLED_LOCALE
#define RR_INSTALLED_LOCALE "../share/locale"
#endif

namespace App {

namespace {

// The digits of a whole number in decimal, with a minus sign when `negative` is allowed; what
// from_chars alone would let through ("+1" aside) is decided by the caller's range.
bool DecimalWhole(std::string_view text, bool negative) {
    if (negative && !text.empty() && text.front() == '-') text.remove_prefix(1);
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A real number as a person writes one in decimal: digits with a point and an exponent where
// wanted. No "inf", "nan" or hex (from_chars would read them), no sign but a leading minus.
bool DecimalReal(std::string_view text) {
    if (!text.empty() && text.front() == '-') text.remove_prefix(1);
    if (text.empty() ||
        !(std::isdigit(static_cast<unsigned char>(text.front())) || text.front() == '.'))
        return false;
    return std::all_of(text.begin(), text.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == 'e' || c == 'E' ||
               c == '-' || c == '+';
    });
}

// Range ends as people write them: "1000000", "0.001", never "1e+06".
std::string RangeText(double v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.15g", v);
    return buffer;
}

// A seed takes every 64-bit value, past what WholeNumber's range can hold.
CLI::Validator SeedNumber() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            std::uint64_t value = 0;
            const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
            if (DecimalWhole(text, false) && ec == std::errc{} &&
                end == text.data() + text.size()) {
                text = std::to_string(value);
                return {};
            }
            return "a seed is a whole number from 0 to 18446744073709551615, got '" + text + "'";
        },
        "");
}

}  // namespace

CLI::Validator WholeNumber(std::int64_t min, std::int64_t max) {
    return CLI::Validator(
        [min, max](std::string& text) -> std::string {
            std::int64_t value = 0;
            const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
            if (DecimalWhole(text, min < 0) && ec == std::errc{} &&
                end == text.data() + text.size() && value >= min && value <= max) {
                text = std::to_string(value);
                return {};
            }
            return "a whole number from " + std::to_string(min) + " to " + std::to_string(max) +
                   ", got '" + text + "'";
        },
        "");
}

std::optional<double> ReadRealNumber(std::string_view text, double min, double max) {
    double value = 0.0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (DecimalReal(text) && ec == std::errc{} && end == text.data() + text.size() &&
        std::isfinite(value) && value >= min && value <= max)
        return value;
    return std::nullopt;
}

CLI::Validator RealNumber(double min, double max) {
    return CLI::Validator(
        [min, max](std::string& text) -> std::string {
            if (const std::optional<double> value = ReadRealNumber(text, min, max)) {
                char buffer[32];
                text.assign(buffer, std::to_chars(buffer, buffer + sizeof buffer, *value).ptr);
                return {};
            }
            return "a number from " + RangeText(min) + " to " + RangeText(max) + ", got '" + text +
                   "'";
        },
        "");
}

void AddCommonOptions(CLI::App& command, CommonOptions& common) {
    command.add_option("--assets", common.assetsDir, "Designer data folder");
    command.add_option("--data-dir", common.dataDir, "Folder for settings and screenshots");
    command
        .add_option("--seed", common.seed,
                    "Seed of the shared random generator; a seed replays the same match")
        ->transform(SeedNumber())
        ->type_name("UINT64");
    command.add_flag("--verbose", common.verbose,
                     "Also print the game's own debug lines (the window keeps them in "
                     "roperumble.log in the data folder)");
}

void AddLanguageOption(CLI::App& command, CommonOptions& common) {
    command.add_option("--lang", common.language,
                       "Language of the game's texts: en, de, es, fr, it, pt_BR, ru, or en@long "
                       "(every text longer, to check that it fits); default: the settings "
                       "screen's choice, else the system's (LANGUAGE, LC_ALL, LC_MESSAGES, LANG)");
}

void ApplyCommonOptions(const CommonOptions& common) {
    if (!common.dataDir.empty()) Engine::SettingsStore::SetCurrentDirectory(common.dataDir);
    if (common.seed) Engine::Random::InitState(*common.seed);
    Engine::Log::SetVerbose(common.verbose);
}

void AddDifficultyOption(CLI::App& command, const std::function<void(Difficulty)>& set) {
    command
        .add_option_function<std::string>(
            "--difficulty",
            [set](const std::string& text) {
                const std::optional<Difficulty> parsed = ParseDifficulty(text);
                if (!parsed)
                    throw CLI::ValidationError("--difficulty",
                                               "expected easy, normal or hard, got '" + text + "'");
                set(*parsed);
            },
            "The enemy's strength: easy, normal or hard (default normal)")
        ->type_name("LEVEL");
}

void AddMatchOptions(CLI::App& command, MatchSettings& settings, bool withAutoplay) {
    if (withAutoplay)
        command.add_flag("--autoplay", settings.autoplay,
                         "The bot plays the player's side through the touch service");
    command.add_option("--skill", settings.skill, "The bot's aim: 1 exact, 0 widely scattered")
        ->transform(RealNumber(0.0, 1.0))
        ->capture_default_str();
    AddDifficultyOption(command, [&settings](Difficulty d) { settings.difficulty = d; });
    command
        .add_option("--max-seconds", settings.maxSeconds,
                    "Game seconds a match may last from the fight button; then it is unfinished")
        ->transform(RealNumber(1e-3, 1e7))
        ->capture_default_str();
    // Below about 7 a frame would need more physics steps than one frame may catch up.
    command
        .add_option("--fps", settings.fps,
                    "Frames per second of game time; the physics keeps its 0.02 s steps, so at 30 "
                    "most frames run two")
        ->transform(RealNumber(10.0, 1000.0))
        ->capture_default_str();
}

namespace {

std::filesystem::path SelfDir(std::error_code& ec) {
    return std::filesystem::read_symlink("/proc/self/exe", ec).parent_path();
}

// Installed, the data sits at a fixed place relative to the program's own folder (any prefix,
// any working directory). Nothing when this program is not installed (its build folder).
std::optional<std::string> InstalledAssetsDir() {
    std::error_code ec;
    const std::filesystem::path self = SelfDir(ec);
    if (ec) return std::nullopt;
    const std::filesystem::path installed = (self / RR_INSTALLED_ASSETS).lexically_normal();
    if (!std::filesystem::is_regular_file(installed / "GameData.json", ec)) return std::nullopt;
    return installed.string();
}

// A program in its build folder plays the source tree's data, found from that folder too, so
// the program holds no path of the machine it was built on.
std::string SourceAssetsDir() {
    std::error_code ec;
    const std::filesystem::path self = SelfDir(ec);
    if (ec) return RR_SOURCE_ASSETS;
    return (self / RR_SOURCE_ASSETS).lexically_normal().string();
}

}  // namespace

std::string AssetsDir(const CommonOptions& common) {
    if (!common.assetsDir.empty()) return common.assetsDir;
    return InstalledAssetsDir().value_or(SourceAssetsDir());
}

std::string CatalogueDir() {
#ifdef __EMSCRIPTEN__
    return "/locale";  // the page's preloaded files
#else
    std::error_code ec;
    const std::filesystem::path self = SelfDir(ec);
    if (ec) return "locale";
    // The build folder keeps them beside the program; installed, they are in share/locale.
    if (std::filesystem::is_directory(self / "locale", ec)) return (self / "locale").string();
    return (self / RR_INSTALLED_LOCALE).lexically_normal().string();
#endif
}

void ApplyLanguage(const CommonOptions& common) {
    Engine::SetCatalogueFolder(CatalogueDir());
    if (!common.language.empty()) {
        Engine::SetLanguage(common.language);
        return;
    }
    const std::string stored =
        Engine::SettingsStore::Current().GetString(PlayerPrefParam::GAME_LANGUAGE);
    if (!stored.empty()) {
        Engine::SetLanguage(stored);
        return;
    }
    // The browser's language reaches the program as LANG (emscripten sets it from
    // navigator.languages), so the page needs nothing of its own.
    const std::vector<std::string> system = Engine::SystemLanguages();
    const std::string picked = Engine::PickLanguage(system);
    if (picked == Engine::kEnglish && !system.empty() && system.front() != "C" &&
        system.front() != "POSIX" && system.front().rfind("en", 0) != 0)
        Engine::Log::Debug("language: no catalogue for the system's " + system.front() +
                           ", the game speaks English");
    Engine::SetLanguage(picked);
}

std::optional<std::string> AssetsDirToRewrite(const CommonOptions& common, const std::string& dir,
                                              const char* command) {
    if (!dir.empty()) return dir;
    if (!common.assetsDir.empty()) return common.assetsDir;
    if (const std::optional<std::string> installed = InstalledAssetsDir()) {
        std::fprintf(stderr,
                     "roperumble: %s: %s is the installed designer data (the package's, put back "
                     "by its next update): nothing was written; copy it (cp -r '%s' ~/my-assets) "
                     "and name the copy with --assets ~/my-assets\n",
                     command, installed->c_str(), installed->c_str());
        return std::nullopt;
    }
    return SourceAssetsDir();
}

int CheckOutputOption(const std::string& path, const char* option, int failedCode) {
    std::string failure;
    const Engine::OutputStatus status = Engine::CheckOutputFile(path, failure);
    if (status == Engine::OutputStatus::Written) return 0;
    std::fprintf(stderr, "roperumble: %s (%s)\n", failure.c_str(), option);
    return status == Engine::OutputStatus::Refused ? 2 : failedCode;
}

}  // namespace App
