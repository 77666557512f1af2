#pragma once
// The game's shared enumerations, each stored in one byte, and their names as designers write
// them in the asset files ("Kong", "Stone", ...).

#include <cstdint>
#include <optional>
#include <string_view>

#include "core/events/team_type.h"  // TeamType and Turn belong to the game events
#include "core/events/turn.h"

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
enum class EffectType : std::uint8_t { None = 0, Hit = 1, DayDut = 2 };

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

// The value with exactly this name (case-sensitive), or nothing.
template <class E>
std::optional<E> FromString(std::string_view name);

// "None, Chicken, Kong, ..." for messages that list what is allowed.
template <class E>
std::string_view NameList();

template <>
std::optional<ArmyType> FromString<ArmyType>(std::string_view name);
template <>
std::string_view NameList<ArmyType>();
template <>
std::optional<SkinType> FromString<SkinType>(std::string_view name);
template <>
std::string_view NameList<SkinType>();
template <>
std::optional<BulletType> FromString<BulletType>(std::string_view name);
template <>
std::string_view NameList<BulletType>();
template <>
std::optional<RopeType> FromString<RopeType>(std::string_view name);
template <>
std::string_view NameList<RopeType>();
template <>
std::optional<BarType> FromString<BarType>(std::string_view name);
template <>
std::string_view NameList<BarType>();
template <>
std::optional<TeamType> FromString<TeamType>(std::string_view name);
template <>
std::string_view NameList<TeamType>();
template <>
std::optional<Turn> FromString<Turn>(std::string_view name);
template <>
std::string_view NameList<Turn>();
template <>
std::optional<GameState> FromString<GameState>(std::string_view name);
template <>
std::string_view NameList<GameState>();
template <>
std::optional<EffectType> FromString<EffectType>(std::string_view name);
template <>
std::string_view NameList<EffectType>();
