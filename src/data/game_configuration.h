#pragma once
// GameConfiguration: the gold bonus and the blend values from which units draw their laugh
// and win poses.

#include <cstdint>
#include <vector>

class GameConfiguration {
public:
    std::int32_t goldBonus = 1;  // carried for the designers; no rule of the game reads it
    std::vector<float> listLaughBlend;
    std::vector<float> listWinBlend;

    // One uniform draw from the engine's shared generator, then that entry. The loader refuses
    // empty lists; should one still be empty, 0 (the plain pose) comes back instead of an
    // entry that does not exist.
    float RandomLaughAnimation() const;
    float RandomWinAnimation() const;
};
