#pragma once
// The raw unit tables as the designers enter them: one row per level, the kind written as text
// and the projectile skin as a number. The import (CopyData of the kind assets) turns them
// into typed stat rows; the running game never reads them.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The fields every kind's raw row shares, in the designers' column order.
struct RawArmyRow {
    std::int32_t LevelID = 0;
    std::optional<std::string> UnitID;  // no value: the cell was left without any text
    std::int32_t SkinID = 0;            // a SkinType value; only its low 8 bits count
    std::string Sprite;
    std::int32_t Hp = 0;
    std::int32_t GoldReward = 0;
    std::int32_t UnitAttack = 0;
    std::int32_t RopeAttack = 0;
    std::int32_t BarAttack = 0;
    std::int32_t RandomFireRate = 0;
};

struct RawChecken : RawArmyRow {};
struct RawKong : RawArmyRow {};
struct RawGodzila : RawArmyRow {};
struct RawDarkvander : RawArmyRow {};
struct RawWolf : RawArmyRow {};

struct RawCheckenData {
    std::vector<RawChecken> rawCheckens;
};
struct RawKongData {
    std::vector<RawKong> rawKongs;
};
struct RawGodzilaData {
    std::vector<RawGodzila> rawGodzilas;
};
struct RawDarkvanderData {
    std::vector<RawDarkvander> rawDarkvanders;
};
struct RawWolfData {
    std::vector<RawWolf> rawWolfs;
};
