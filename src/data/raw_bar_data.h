#pragma once
// The plank strength rows. A level picks one row for all its planks by position (barLevel);
// only Hp is played, the level and id are the designers' own.

#include <cstdint>
#include <vector>

struct RawBar {
    std::int32_t BarLevel = 0;
    std::int32_t BarID = 0;
    std::int32_t Hp = 0;
};

struct RawBarData {
    std::vector<RawBar> rawBars;

    // Row barLevel - 1, or null when there is no such row.
    const RawBar* Row(std::int32_t barLevel) const;
};
