#pragma once
// What a picture of a built level shows wherever its cameras stand: the player's blue count at
// the top left, the enemy's red one at the top right, and many colours in between.

#include <cstdint>
#include <vector>

void ExpectTheLevelsScreen(const std::vector<std::uint8_t>& rgba, int w, int h);
