// The level grid's record in the settings store: the highest level reached and each level's
// last result, beside the level being played.

#include "match/level_progress.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "engine/settings/settings_store.h"
#include "match/player_pref_param.h"
#include "support/temp_store.h"

using Engine::SettingsStore;
using LevelProgress::Result;

namespace {

// GoogleTest builds a new fixture for each test, so each starts on its own temporary store and
// nothing one test saves can reach the next.
class LevelProgressTest : public ::testing::Test {
protected:
    TestSupport::TempStore dir;
};

TEST_F(LevelProgressTest, AWinReachesTheNextLevelALossOnlyItsOwnAndTheLaterResultIsKept) {
    // The argument is the level being played, and the answer is never below it: with no entry
    // stored, 1 gives 1.
    EXPECT_EQ(LevelProgress::HighestReached(1), 1) << "a new player";
    EXPECT_EQ(LevelProgress::LastResult(1), Result::None);
    EXPECT_FALSE(SettingsStore::Current().HasKey(PlayerPrefParam::GAME_LEVEL_MAX))
        << "nothing written before anything happened";

    // A win counts the level after it as reached, so level 1 records 2. The loss of level 2 then
    // counts only 2 itself, which changes nothing.
    LevelProgress::NoteResult(1, true);
    EXPECT_EQ(LevelProgress::HighestReached(1), 2);
    LevelProgress::NoteResult(2, false);
    EXPECT_EQ(LevelProgress::HighestReached(1), 2) << "a loss opens nothing";
    LevelProgress::NoteResult(1, false);  // played again, lost this time
    EXPECT_EQ(LevelProgress::HighestReached(1), 2) << "the highest never comes down";

    // A second store on the same folder shows what was really saved, not what the current store
    // holds in memory.
    SettingsStore next = dir.Reopened();
    EXPECT_EQ(next.GetInt(PlayerPrefParam::GAME_LEVEL_MAX), 2);
    // The key and the number are written out because they are the save format: a stored 2 must go
    // on being read as Lost.
    EXPECT_EQ(next.GetInt("g_l_result_1"), 2) << "the later result";
    EXPECT_EQ(next.GetInt("g_l_result_2"), 2);
    EXPECT_FALSE(next.HasKey(PlayerPrefParam::GAME_LEVEL)) << "the level played is not ours";
    EXPECT_EQ(LevelProgress::LastResult(1), Result::Lost);
    EXPECT_EQ(LevelProgress::LastResult(3), Result::None);
}

TEST_F(LevelProgressTest, TheLevelBeingPlayedCountsAsReachedAndOddEntriesReadAsNothing) {
    // A save from before the grid: only "g_l".
    EXPECT_EQ(LevelProgress::HighestReached(7), 7);
    LevelProgress::NoteReached(7);
    EXPECT_EQ(LevelProgress::HighestReached(1), 7);
    LevelProgress::NoteReached(4);
    EXPECT_EQ(LevelProgress::HighestReached(1), 7);
    // Levels 0 and -3 can be the one being played; the stored 7 is larger and wins.
    EXPECT_EQ(LevelProgress::HighestReached(0), 7);
    EXPECT_EQ(LevelProgress::HighestReached(-3), 7);

    struct Case {
        const char* what;
        std::int32_t level;
        bool won;
        std::int32_t highest;
    };
    // The rows share one store and the highest only rises, so the largest level must come last.
    // Its win has to stay at 2147483647, since adding 1 would overflow.
    const Case cases[] = {
        {"a level below 1 keeps no result", 0, true, 7},
        {"a negative one neither", -2, false, 7},
        {"the last level there is opens no level after it",
         std::numeric_limits<std::int32_t>::max(), true, std::numeric_limits<std::int32_t>::max()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LevelProgress::NoteResult(c.level, c.won);
        EXPECT_EQ(LevelProgress::HighestReached(1), c.highest);
    }
    EXPECT_FALSE(SettingsStore::Current().HasKey("g_l_result_0"));
    EXPECT_FALSE(SettingsStore::Current().HasKey("g_l_result_-2"));

    // Hand-edited or foreign entries: a result that is none of ours, a highest of the wrong
    // type.
    SettingsStore::Current().SetInt("g_l_result_5", 9);
    // This replaces the 2147483647 left by the loop. Text cannot be read as a number, so only the
    // level passed in, 3, is left to answer with.
    SettingsStore::Current().SetString(PlayerPrefParam::GAME_LEVEL_MAX, "lots");
    EXPECT_EQ(LevelProgress::LastResult(5), Result::None);
    EXPECT_EQ(LevelProgress::HighestReached(3), 3);
}

TEST(Stars, ThreeWithNoUnitLostTwoWithHalfKeptOneForAnyOtherWin) {
    struct Case {
        std::int32_t kept, fielded;
        int stars;
    };
    // Half is exact, not rounded down: 3 of 6 earns two stars, but 2 of 5 earns one, although 5 /
    // 2 in integers is 2.
    const Case cases[] = {
        {5, 5, 3}, {1, 1, 3}, {4, 5, 2}, {3, 6, 2}, {3, 5, 2}, {2, 5, 1}, {1, 6, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kept) + " of " + std::to_string(c.fielded));
        EXPECT_EQ(LevelProgress::StarsFor(c.kept, c.fielded), c.stars);
    }
}

TEST(Stars, ALevelNumberPastTheLastPlaysTheCampaignLevelOfItsRecord) {
    struct Case {
        std::int32_t level, shipped, campaign;
    };
    // The record is number % count: level 12 of 12 is the last record, 13 the first again.
    const Case cases[] = {{1, 12, 1},  {12, 12, 12}, {13, 12, 1}, {24, 12, 12},
                          {25, 12, 1}, {0, 12, 0},   {-3, 12, 0}, {5, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + " of " + std::to_string(c.shipped));
        // 24 % 12 is 0 and stands for level 12, while 25 % 12 is 1. Levels below 1 and a count of
        // 0 give 0, and the count must be tested before it is used as a divisor.
        EXPECT_EQ(LevelProgress::CampaignLevel(c.level, c.shipped), c.campaign);
    }
}

TEST_F(LevelProgressTest, TheBestStarsAreKeptBesideTheResultsAndOddEntriesCountAsNone) {
    EXPECT_EQ(LevelProgress::Stars(2), 0) << "an old save has none";
    // NoteStars returns the best from before the call, so a first win returns 0 and the weaker one
    // after it returns 2.
    EXPECT_EQ(LevelProgress::NoteStars(2, 2), 0);
    EXPECT_EQ(LevelProgress::NoteStars(2, 1), 2) << "a worse win keeps the best";
    EXPECT_EQ(LevelProgress::NoteStars(3, 3), 0);
    EXPECT_EQ(LevelProgress::NoteStars(0, 3), 0) << "no campaign level";
    // Level 2's 2 and level 3's 3 make 5; the refused note for level 0 adds nothing.
    EXPECT_EQ(LevelProgress::StarsCollected(12), 5);

    SettingsStore next = dir.Reopened();
    EXPECT_EQ(next.GetInt("g_l_stars_2"), 2);
    EXPECT_EQ(next.GetInt("g_l_stars_3"), 3);
    EXPECT_FALSE(next.HasKey("g_l_stars_0"));

    SettingsStore::Current().SetInt("g_l_stars_4", 7);
    SettingsStore::Current().SetString("g_l_stars_5", "three");
    EXPECT_EQ(LevelProgress::Stars(4), 0);
    EXPECT_EQ(LevelProgress::Stars(5), 0);
    // The stored 7 counts as 0 here too. Compared as it stands, it would beat any real result and
    // one star could never replace it.
    EXPECT_EQ(LevelProgress::NoteStars(4, 1), 0) << "a bad entry is replaced by a real win";
    EXPECT_EQ(LevelProgress::Stars(4), 1);
}

}  // namespace
