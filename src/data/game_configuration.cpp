/*
 * Draws a pose value uniformly at random, with one bounds-checked helper serving both lists.
 */
#include "data/game_configuration.h"

#include <cstddef>

#include "engine/random/random.h"

namespace {

float Draw(const std::vector<float>& blends) {
    const auto count = static_cast<std::int32_t>(blends.size());
    const std::int32_t i = Engine::Random::Range(0, count);
    // For an empty list count is 0, so every index fails this test and the list is never read.
    if (i < 0 || i >= count) return 0.0f;
    return blends[static_cast<std::size_t>(i)];
}

}  // namespace

float GameConfiguration::RandomLaughAnimation() const {
    return Draw(listLaughBlend);
}
float GameConfiguration::RandomWinAnimation() const {
    return Draw(listWinBlend);
}
