#include "data/types.h"

#include <array>
#include <cstddef>

namespace {

template <class E, std::size_t N>
struct Names {
    std::array<std::string_view, N> names;
    std::string_view list;
};

constexpr Names<ArmyType, 6> kArmy{{"None", "Chicken", "Kong", "Godzila", "Darkvander", "Wolf"},
                                   "None, Chicken, Kong, Godzila, Darkvander, Wolf"};
constexpr Names<SkinType, 6> kSkin{{"None", "Egg", "Stone", "FireBall", "Energy", "Ball"},
                                   "None, Egg, Stone, FireBall, Energy, Ball"};
constexpr Names<BulletType, 6> kBullet{{"None", "Egg", "Stone", "FireBall", "Energy", "Ball"},
                                       "None, Egg, Stone, FireBall, Energy, Ball"};
constexpr Names<RopeType, 4> kRope{{"None", "Rope1", "Rope2", "Rope3"},
                                   "None, Rope1, Rope2, Rope3"};
constexpr Names<BarType, 4> kBar{{"None", "Bar1", "Bar2", "Bar3"}, "None, Bar1, Bar2, Bar3"};
constexpr Names<TeamType, 3> kTeam{{"None", "Player", "Enemy"}, "None, Player, Enemy"};
constexpr Names<Turn, 3> kTurn{{"None", "Player", "Enemy"}, "None, Player, Enemy"};
constexpr Names<GameState, 2> kState{{"PreBattle", "InBattle"}, "PreBattle, InBattle"};
constexpr Names<EffectType, 3> kEffect{{"None", "Hit", "DayDut"}, "None, Hit, DayDut"};

template <class E, std::size_t N>
std::string_view Name(const Names<E, N>& table, E value) {
    const auto index = static_cast<std::size_t>(value);
    return index < N ? table.names[index] : std::string_view{};
}

template <class E, std::size_t N>
std::optional<E> Parse(const Names<E, N>& table, std::string_view name) {
    for (std::size_t i = 0; i < N; ++i) {
        if (table.names[i] == name) return static_cast<E>(i);
    }
    return std::nullopt;
}

}  // namespace

std::string_view ToString(ArmyType value) {
    return Name(kArmy, value);
}
std::string_view ToString(SkinType value) {
    return Name(kSkin, value);
}
std::string_view ToString(BulletType value) {
    return Name(kBullet, value);
}
std::string_view ToString(RopeType value) {
    return Name(kRope, value);
}
std::string_view ToString(BarType value) {
    return Name(kBar, value);
}
std::string_view ToString(TeamType value) {
    return Name(kTeam, value);
}
std::string_view ToString(Turn value) {
    return Name(kTurn, value);
}
std::string_view ToString(GameState value) {
    return Name(kState, value);
}
std::string_view ToString(EffectType value) {
    return Name(kEffect, value);
}

#define RR_ENUM_NAMES(E, table)                             \
    template <>                                             \
    std::optional<E> FromString<E>(std::string_view name) { \
        return Parse(table, name);                          \
    }                                                       \
    template <>                                             \
    std::string_view NameList<E>() {                        \
        return table.list;                                  \
    }

RR_ENUM_NAMES(ArmyType, kArmy)
RR_ENUM_NAMES(SkinType, kSkin)
RR_ENUM_NAMES(BulletType, kBullet)
RR_ENUM_NAMES(RopeType, kRope)
RR_ENUM_NAMES(BarType, kBar)
RR_ENUM_NAMES(TeamType, kTeam)
RR_ENUM_NAMES(Turn, kTurn)
RR_ENUM_NAMES(GameState, kState)
RR_ENUM_NAMES(EffectType, kEffect)

#undef RR_ENUM_NAMES
