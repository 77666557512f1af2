#pragma once
// LevelProgress: what the level grid shows — the highest level reached and the last result of
// each level — kept in the settings store beside the level being played ("g_l", which keeps
// its own meaning): "g_l_max" (one integer) and "g_l_result_<level>" (1 won, 2 lost).
//
// Stars: "g_l_stars_<level>" (1 to 3) keeps the best of a level's wins, counted by the units
// the player kept — three with none lost, two with at least half of them kept, one for any other
// win. Stars belong to the campaign's levels, 1 to the number of levels shipped: once the level
// number wraps past the last one (it picks record number % count), level 13 of 12 is level 1
// played again, and its stars are level 1's.
//
// A level is reached when it is played or when the level before it is won. The highest is
// never below the level being played nor below 1, so a player whose progress predates these
// entries finds every level up to the saved one. Entries are written only when they change
// (each write goes to disk at once). Levels below 1 keep no result: the grid never shows them.

#include <cstdint>

namespace LevelProgress {

enum class Result : std::int32_t { None = 0, Won = 1, Lost = 2 };

// The highest level reached, counting `playing` (the profile's level number) as reached.
std::int32_t HighestReached(std::int32_t playing);
// Raises the stored highest to `level` when it is higher.
void NoteReached(std::int32_t level);
// A finished match of `level`: its result, and after a win the next level is reached.
void NoteResult(std::int32_t level, bool won);
// None for a level never finished (or an entry that is not one of the results).
Result LastResult(std::int32_t level);

inline constexpr int kMaxStars = 3;
// The stars a win earns: `kept` of the `fielded` units still alive at the end.
int StarsFor(std::int32_t kept, std::int32_t fielded);
// The campaign level (1 to `shipped`) a level number plays; 0 for a level below 1 or no levels.
std::int32_t CampaignLevel(std::int32_t level, std::int32_t shipped);
// The best stars of a campaign level (0: never won, or an entry that is not 1 to 3).
int Stars(std::int32_t campaignLevel);
// Keeps `stars` when better than the stored best; returns the best before.
int NoteStars(std::int32_t campaignLevel, int stars);
// The stars of levels 1 to `shipped`, added up.
int StarsCollected(std::int32_t shipped);

// The first-play lesson (press, drag back, release) was seen: "g_l_lesson" 1 once it was
// thrown through or skipped.
bool LessonSeen();
void NoteLessonSeen();

}  // namespace LevelProgress
