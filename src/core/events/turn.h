#pragma once
// Turn: whose turn it is, stored in one byte. None before the first turn of a match.

#include <cstdint>

enum class Turn : std::uint8_t { None = 0, Player = 1, Enemy = 2 };
