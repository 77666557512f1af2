// Level and map data: choosing the record for a level number, and the designers' tool that
// lists a layout's unit slots as blank records.

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "data/game_data.h"
#include "engine/log/log_capture.h"

namespace {

using Engine::LogCapture;
using Engine::LogLevel;

GameData WithRecords(int count) {
    GameData data;
    for (int i = 0; i < count; ++i) {
        auto level = std::make_shared<LevelData>();
        level->levelID = i;
        data.levelDatas.push_back(level);
    }
    return data;
}

TEST(GameData, LevelNumberPicksTheRemainderWithItsSignAndNegativeIsRecordZero) {
    struct Case {
        std::int32_t level;
        std::int32_t logged;  // the remainder, before a negative one becomes 0
        std::size_t record;
    };
    const std::vector<Case> cases{
        {0, 0, 0},
        {5, 0, 0},
        {6, 1, 1},
        {-1, -1, 0},
        {1, 1, 1},
        {7, 2, 2},
        {-7, -2, 0},
        {10, 0, 0},
        {4, 4, 4},
        {std::numeric_limits<std::int32_t>::max(), 2, 2},
        {std::numeric_limits<std::int32_t>::min(), -3, 0},
    };
    GameData data = WithRecords(5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        LogCapture log;
        const std::shared_ptr<LevelData> chosen = data.GetCurrentLevelData(c.level);
        EXPECT_EQ(chosen, data.levelDatas[c.record]);
        EXPECT_EQ(data.levelData, chosen);
        // Exactly one line per choice, and it is this one.
        ASSERT_EQ(log.Entries().size(), 1u);
        EXPECT_EQ(log.Count(LogLevel::Debug, "<color=cyan>" + std::to_string(c.logged) + "</color>"),
                  1u);
    }
}

TEST(GameData, NoRecordsGivesNothingAndSaysSoInsteadOfDividingByZero) {
    GameData data;
    data.levelData = std::make_shared<LevelData>();
    LogCapture log;
    EXPECT_EQ(data.GetCurrentLevelData(3), nullptr);
    EXPECT_EQ(data.levelData, nullptr);
    EXPECT_EQ(log.Texts(LogLevel::Error).size(), 1u);
}

SlotInfo Unit(float id, std::vector<SlotInfo> sub = {}) {
    SlotInfo s;
    s.slotID = id;
    s.HasUnit = true;
    s.slotInfos = std::move(sub);
    return s;
}

SlotInfo Plank(std::vector<SlotInfo> sub) {
    SlotInfo s;
    s.slotID = 100;
    s.HasUnit = false;
    s.slotInfos = std::move(sub);
    return s;
}

std::vector<float> Keys(const std::vector<UnitInfo>& units) {
    std::vector<float> out;
    for (const UnitInfo& u : units) out.push_back(u.slotID);
    return out;
}

TEST(LevelData, AppendUnitInfosListsUnitSlotsInSpawnOrderAsBlankRecords) {
    LevelData level;
    level.mapEnemyData = std::make_shared<MapData>();
    // [plank: [unit A, plank: [unit B, unit C]]], and D hangs from a unit: it is never visited.
    level.mapEnemyData->slotInfos = {
        Plank({Unit(1.5f, {Unit(99)}), Plank({Unit(2.25f), Unit(3)})})};
    level.UnitEnemyInfos = {UnitInfo(7)};

    EXPECT_EQ(level.AppendUnitInfos(TeamType::Enemy), 3u);
    EXPECT_EQ(Keys(level.UnitEnemyInfos), (std::vector<float>{7, 1.5f, 2.25f, 3}));
    for (std::size_t i = 1; i < level.UnitEnemyInfos.size(); ++i) {
        const UnitInfo& u = level.UnitEnemyInfos[i];
        EXPECT_EQ(u.unitID, ArmyType::None);
        EXPECT_EQ(u.unitLevel, 0);
        EXPECT_EQ(u.Mass, 0.0f);
    }
    EXPECT_TRUE(level.UnitPlayerInfos.empty());  // the other side is untouched

    // No layout, or no side, appends nothing.
    EXPECT_EQ(level.AppendUnitInfos(TeamType::Player), 0u);
    EXPECT_EQ(level.AppendUnitInfos(TeamType::None), 0u);
    EXPECT_EQ(level.UnitEnemyInfos.size(), 4u);
}

}  // namespace
