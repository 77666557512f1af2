#pragma once
// The game's shared enumerations, each stored in one byte, and their names as designers write
// them in the asset files ("Kong", "Stone", ...).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The unit kinds, each with its row in kUnitKindTable (army_kind_data.h), which names them.
enum class ArmyType : std::uint8_t {
    None = 0,
    Chicken = 1,
    Kong = 2,
    Godzila = 3,
    Darkvander = 4,
    Wolf = 5
};
enum class SkinType : std::uint8_t {
    None = 0,
    Egg = 1,
    Stone = 2,
    FireBall = 3,
    Energy = 4,
    Ball = 5
};
enum class BulletType : std::uint8_t {
    None = 0,
    Egg = 1,
    Stone = 2,
    FireBall = 3,
    Energy = 4,
    Ball = 5
};
enum class RopeType : std::uint8_t { None = 0, Rope1 = 1, Rope2 = 2, Rope3 = 3 };
enum class BarType : std::uint8_t { None = 0, Bar1 = 1, Bar2 = 2, Bar3 = 3 };
enum class GameState : std::uint8_t { PreBattle = 0, InBattle = 1 };
// A side of the match.
enum class TeamType : std::uint8_t { None = 0, Player = 1, Enemy = 2 };
// Whose turn it is: None before the first turn of a match.
enum class Turn : std::uint8_t { None = 0, Player = 1, Enemy = 2 };
enum class EffectType : std::uint8_t { None = 0, Hit = 1, DayDut = 2 };
// How hard the enemy is: each level record gives the enemy's stat scale per difficulty, Normal
// being the record's `enemyStatScale`. Its names are the game's texts: "EASY", "NORMAL", "HARD".
enum class Difficulty : std::uint8_t { Easy = 0, Normal = 1, Hard = 2 };

// The name of a value, or an empty view for a number that has no name (a skin narrowed from
// a designer's SkinID can hold any byte).
std::string_view ToString(ArmyType value);
std::string_view ToString(SkinType value);
std::string_view ToString(BulletType value);
std::string_view ToString(RopeType value);
std::string_view ToString(BarType value);
std::string_view ToString(TeamType value);
std::string_view ToString(Turn value);
std::string_view ToString(GameState value);
std::string_view ToString(EffectType value);
std::string_view ToString(Difficulty value);
// The difficulty as the player reads it, in the player's language (ToString stays the name the
// log, the trace and the command line use).
std::string DifficultyName(Difficulty value);

// The value with exactly this name (case-sensitive), or nothing.
template <class E>
std::optional<E> FromString(std::string_view name);

// "None, Chicken, Kong, ..." for messages that list what is allowed.
template <class E>
std::string_view NameList();

// Both are defined in types.cpp for the ten enumerations above only.

// A difficulty as a player or a command line writes it: its name in any case ("hard", "Hard").
std::optional<Difficulty> ParseDifficulty(std::string_view text);
