#pragma once
// TeamType: a side of the match, stored in one byte.

#include <cstdint>

enum class TeamType : std::uint8_t { None = 0, Player = 1, Enemy = 2 };
