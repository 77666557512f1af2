#pragma once
// LevelProgress: what the level grid shows — the highest level reached and the last result of
// each level — kept in the settings store beside the level being played ("g_l", which keeps
// its own meaning): "g_l_max" (one integer) and "g_l_result_<level>" (1 won, 2 lost).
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

}  // namespace LevelProgress
