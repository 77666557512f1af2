#pragma once
// The ranges of the options a replay file keeps. The command line checks them and the replay
// reader reads files with them, so whatever `play --record` and `sim --record` accept plays
// back with `replay`.

#include <cstdint>
#include <limits>

namespace App {

// Any level number: the game does not clamp it (a level below 1 plays the first record).
inline constexpr std::int64_t kMinLevelOption = std::numeric_limits<std::int32_t>::min();
inline constexpr std::int64_t kMaxLevelOption = std::numeric_limits<std::int32_t>::max();
// Hand types wrap round the pictures there are; degrees turn round the circle.
inline constexpr int kMaxHandType = 1000000;
inline constexpr double kMaxHandDegrees = 1e6;

}  // namespace App
