/*
 * Builds a text table with one row per level number and writes it to `out`, while failures go to
 * `err` and return 2 before any row is printed. The balance run, if named, is read first; the
 * asset folder is then loaded and validated, and rows are made only from data without errors. Rows
 * are held as strings until the end because the column widths depend on all of them.
 */
#include "live/level_overview.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <ostream>
#include <utility>
#include <vector>

#include "balance/balance_stats.h"
#include "data/army_info.h"
#include "data/asset_loader.h"
#include "data/asset_source.h"
#include "data/data_validator.h"
#include "data/game_data.h"

namespace App {
namespace {

// "2 Chicken L1, 1 Wolf L2": the side's records grouped by kind and unit level, in the order
// they first spawn.
std::string Units(const std::vector<UnitInfo>& records) {
    // A vector searched from the front instead of a map, so groups keep the order of their first
    // record: kinds A, B, A give 2 A, then 1 B.
    std::vector<std::pair<std::pair<ArmyType, std::int32_t>, int>> groups;
    for (const UnitInfo& r : records) {
        const auto key = std::pair{r.unitID, r.unitLevel};
        const auto it = std::find_if(groups.begin(), groups.end(),
                                     [&](const auto& g) { return g.first == key; });
        if (it == groups.end()) {
            groups.push_back({key, 1});
        } else {
            ++it->second;
        }
    }
    std::string text;
    for (const auto& [key, count] : groups) {
        text += (text.empty() ? "" : ", ") + std::to_string(count) + " " +
                std::string(ToString(key.first)) + " L" + std::to_string(key.second);
    }
    return text;
}

// A side's ropes, each carrying a plank: the root one and one per plank slot below the root.
int Supports(const std::vector<SlotInfo>& slots, bool root) {
    int count = 0;
    for (const SlotInfo& slot : slots) {
        if (slot.HasUnit) continue;
        // The top list's plank adds 0 because the caller adds 1 for it: a top plank holding two
        // planks and a unit gives 0 + 2 here, 3 in the table.
        count += (root ? 0 : 1) + Supports(slot.slotInfos, false);
    }
    return count;
}

std::string Text(const char* format, double value) {
    // snprintf cuts longer text to 31 characters and still terminates it. The format must take
    // exactly one double.
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

}  // namespace

int RunDataLevels(const std::string& assetsDir, const std::string& balanceFile, std::ostream& out,
                  std::ostream& err) {
    std::optional<BalanceRun> balance;
    if (!balanceFile.empty()) {
        std::string error;
        balance = ReadBalanceRun(balanceFile, error);
        if (!balance) {
            err << balanceFile << ": " << error << '\n';
            return 2;
        }
    }
    FolderAssetSource source(assetsDir);
    if (!source.RootExists()) {
        err << assetsDir << ": /: not an asset folder\n";
        return 2;
    }
    DataReport report;
    AssetLoader loader(source, report);
    const std::shared_ptr<GameData> data = loader.LoadGameData();
    // Adds to the report the loader already wrote to, so the check below covers loading and
    // validation errors together.
    if (data) ValidateGameData(*data, loader, report);
    if (!data || report.HasErrors()) {
        for (const std::string& line : report.ErrorTexts()) err << line << '\n';
        err << assetsDir << ": the levels are listed once the data validates\n";
        return 2;
    }
    // Finds an asset's name by its address, with "?" for null or an asset the loader has no entry
    // for.
    const auto name = [&](const void* asset) {
        const AssetInfo* info = asset ? loader.Info(asset) : nullptr;
        return info ? info->name : std::string("?");
    };

    // The order matters below: cells 0, 5 and 6 are aligned right by index, and a row may not have
    // more cells than this one.
    std::vector<std::vector<std::string>> rows{{"level", "file", "player", "enemy",
                                                "supports (player+enemy)", "enemy_hp", "scale",
                                                "win_rate"}};
    const auto count = static_cast<std::int32_t>(data->levelDatas.size());
    for (std::int32_t number = 1; number <= count; ++number) {
        // Level numbers start at 1; one that yields no level is left out, so the first column can
        // have gaps.
        const std::shared_ptr<LevelData> level = data->PlayedAs(number);
        if (!level) continue;
        std::int64_t enemyHp = 0;
        for (const UnitInfo& r : level->UnitEnemyInfos) {
            const ArmyConfigData* row =
                data->armyDatabase ? data->armyDatabase->FindRow(r.unitID, r.unitLevel) : nullptr;
            // A unit without a stat row adds nothing to the total but still appears in the enemy
            // cell.
            if (!row) continue;
            ArmyInfo info(*row);  // as unit placement makes it
            // Scales this unit's own stats before they are summed; the database row stays unscaled
            // for the next unit.
            if (level->enemyStatScale != 1.0f) info.Scale(level->enemyStatScale);
            enemyHp += info.Hp;
        }
        const RawRope* rope = data->ropeData ? data->ropeData->Row(level->ropeLevel) : nullptr;
        const RawBar* bar = data->rawBarData ? data->rawBarData->Row(level->barLevel) : nullptr;
        const int playerSupports = 1 + Supports(level->mapPlayerData->slotInfos, true);
        const int enemySupports = 1 + Supports(level->mapEnemyData->slotInfos, true);
        // Stays "-" without a balance run or when the run has no row for this level.
        std::string rate = "-";
        if (balance) {
            for (const BalanceRun::Row& r : balance->rows)
                if (r.level == number) rate = Text("%.2f", r.rate) + " +- " + Text("%.2f", r.error);
        }
        rows.push_back({std::to_string(number), name(level.get()),
                        name(level->mapPlayerData.get()) + ": " + Units(level->UnitPlayerInfos),
                        name(level->mapEnemyData.get()) + ": " + Units(level->UnitEnemyInfos),
                        std::to_string(playerSupports) + "+" + std::to_string(enemySupports) +
                            " (rope " + std::to_string(rope ? rope->Hp : 0) + " hp, plank " +
                            std::to_string(bar ? bar->Hp : 0) + " hp)",
                        std::to_string(enemyHp), Text("%.3g", level->enemyStatScale), rate});
    }
    std::vector<std::size_t> widths(rows.front().size(), 0);
    for (const auto& row : rows)
        for (std::size_t i = 0; i < row.size(); ++i) widths[i] = std::max(widths[i], row[i].size());
    for (const auto& row : rows) {
        std::string line;
        for (std::size_t i = 0; i < row.size(); ++i) {
            // Numbers to the right, text to the left, the last column unpadded.
            const bool number = i == 0 || i == 5 || i == 6;
            // The width is the column's maximum, so the unsigned subtraction cannot wrap. Level 3
            // under the five-letter header gets four spaces before it.
            const std::string pad(widths[i] - row[i].size(), ' ');
            line += number ? pad + row[i] : row[i] + (i + 1 < row.size() ? pad : "");
            if (i + 1 < row.size()) line += "  ";
        }
        out << line << '\n';
    }
    return 0;
}

}  // namespace App
