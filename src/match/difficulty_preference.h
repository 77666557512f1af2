#pragma once
// The player's difficulty: EASY, NORMAL or HARD, chosen on the title screen and kept in the
// settings store ("difficulty": 0 easy, 1 normal, 2 hard) beside the level progress, so the
// next start plays at the same one. NORMAL, the designers' own numbers, when never chosen or
// when the entry is none of the three.

#include "data/types.h"

namespace DifficultyPreference {

inline constexpr const char* kKey = "difficulty";

Difficulty Stored();
void Store(Difficulty difficulty);
// The one after it as the title screen's entry steps through them: NORMAL, HARD, EASY, NORMAL.
Difficulty Next(Difficulty difficulty);

}  // namespace DifficultyPreference
