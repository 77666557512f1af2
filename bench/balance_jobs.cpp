// The balance run's speed-up from its worker processes: the same matches (five per level, every
// level) with one worker and with one per core.
//
// Prints "balance speed-up, N cores vs --jobs 1: X".

#include <chrono>
#include <cstdio>
#include <iostream>
#include <sstream>

#include "balance/balance_run.h"
#include "data/asset_source.h"
#include "data/data_validator.h"
#include "data/game_data.h"
#include "engine/log/log.h"
#include "engine/platform/usable_cores.h"
#include "engine/settings/settings_store.h"

#ifndef RR_SOURCE_ASSETS
// A relative fallback, resolved against the working directory, for builds that do not define the
// path themselves.
#define RR_SOURCE_ASSETS "assets"
#endif

namespace {

// Returns the wall time in seconds and hands the printed table back through `table`, so main can
// compare the two runs' results as text.
double Run(const std::shared_ptr<GameData>& data, unsigned jobs, std::string& table) {
    App::BalanceOptions options;
    options.match.autoplay = true;
    options.matches = 5;
    options.jobs = jobs;
    const auto start = std::chrono::steady_clock::now();
    const auto result = App::RunBalanceMatches(data, options, 1, std::cerr);
    // The clock is read before the table is formatted, so printing does not count towards the run.
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::ostringstream out;
    if (result) App::PrintBalance(*result, options, 1, out);
    table = out.str();
    return seconds;
}

}  // namespace

int main() {
    // Set before the assets load and any match runs, to keep the bench off the user's own
    // settings.
    Engine::SettingsStore::SetCurrentDirectory("/tmp/roperumble-bench");
    Engine::Log::SetConsoleEnabled(false);
    FolderAssetSource source(RR_SOURCE_ASSETS);
    GameDataLoad load = LoadGameDataChecked(source);
    if (!load.Valid()) {
        std::fprintf(stderr, "the shipped assets do not load\n");
        return 1;
    }
    const unsigned cores = Engine::UsableCores();
    std::string one, all;
    // Both runs share the data loaded above, so loading is in neither time.
    const double serial = Run(load.gameData, 1, one);
    const double parallel = Run(load.gameData, cores, all);
    std::printf("balance of 5 matches x %zu levels: --jobs 1 %.3f s, --jobs %u %.3f s\n",
                load.gameData->levelDatas.size(), serial, cores, parallel);
    // Serial over parallel: 12 s against 3 s prints 4.00, and above 1 means the workers helped.
    std::printf("balance speed-up, %u cores vs --jobs 1: %.2f\n", cores, serial / parallel);
    // The worker count may change only the time: any difference in the printed tables makes the
    // exit code 1, after the timings are out.
    if (one != all) {
        std::printf("FAIL: the tables differ between 1 and %u workers\n", cores);
        return 1;
    }
    return 0;
}
