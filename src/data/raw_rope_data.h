#pragma once
// The rope strength rows. A level picks one row for all its ropes by position (ropeLevel);
// only Hp is played, the level and id are the designers' own.

#include <cstdint>
#include <vector>

struct RawRope {
    std::int32_t RopeLevel = 0;
    std::int32_t RopeID = 0;
    std::int32_t Hp = 0;
};

struct RawRopeData {
    std::vector<RawRope> rawRopes;

    // Row ropeLevel - 1, or null when there is no such row.
    const RawRope* Row(std::int32_t ropeLevel) const;
};
