/*
 * Converts the shared enumerations to and from their names. The TableOf overloads pick a name
 * table by the enumeration's type, and the templates Name, FromString and NameList work on
 * whichever table they get, with a name's index as its value. A macro then produces the public
 * functions for each enumeration. Difficulty has two extras on top: a parser that ignores case and
 * a translated name for the player.
 */
#include "data/types.h"

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "data/unit_kinds.h"
#include "engine/text/language.h"

namespace {

template <std::size_t N>
using NameTable = std::array<std::string_view, N>;

// The names by value: the value of a name is its index.
constexpr NameTable<6> kSkin{"None", "Egg", "Stone", "FireBall", "Energy", "Ball"};
constexpr NameTable<4> kRope{"None", "Rope1", "Rope2", "Rope3"};
constexpr NameTable<4> kBar{"None", "Bar1", "Bar2", "Bar3"};
constexpr NameTable<3> kSide{"None", "Player", "Enemy"};
constexpr NameTable<2> kState{"PreBattle", "InBattle"};
constexpr NameTable<3> kEffect{"None", "Hit", "DayDut"};
constexpr NameTable<3> kDifficulty{"EASY", "NORMAL", "HARD"};
// The same names for the catalogue template.
constexpr const char* kDifficultyShown[] = {N_("EASY"), N_("NORMAL"), N_("HARD")};

// The kinds' names come from their table; None is 0 as everywhere.
const auto& TableOf(ArmyType) {
    // Built on the first call and kept until the program ends, since callers hold a reference to
    // it. "None" goes in first, which moves the kind at position i of UnitKinds() to index i + 1,
    // its ArmyType value.
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> all{"None"};
        for (const UnitKind& kind : UnitKinds()) all.push_back(kind.name);
        return all;
    }();
    return names;
}
constexpr const auto& TableOf(SkinType) {
    return kSkin;
}
constexpr const auto& TableOf(BulletType) {
    return kSkin;
}  // bullets share the skins' names
constexpr const auto& TableOf(RopeType) {
    return kRope;
}
constexpr const auto& TableOf(BarType) {
    return kBar;
}
constexpr const auto& TableOf(TeamType) {
    return kSide;
}
// Turn and TeamType have the same names at the same values, so one table serves both.
constexpr const auto& TableOf(Turn) {
    return kSide;
}
constexpr const auto& TableOf(GameState) {
    return kState;
}
constexpr const auto& TableOf(EffectType) {
    return kEffect;
}
constexpr const auto& TableOf(Difficulty) {
    return kDifficulty;
}

template <class E>
std::string_view Name(E value) {
    const auto& table = TableOf(value);
    // The byte may be larger than any named value: SkinType 9 against six names fails the check
    // and gives an empty view instead of a read past the table.
    const auto index = static_cast<std::size_t>(value);
    return index < table.size() ? table[index] : std::string_view{};
}

}  // namespace

// E{} only selects the TableOf overload; its value is not used. The index found becomes the value,
// so a table must list its names in enumeration order without gaps.
template <class E>
std::optional<E> FromString(std::string_view name) {
    const auto& table = TableOf(E{});
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (table[i] == name) return static_cast<E>(i);
    }
    return std::nullopt;
}

template <class E>
std::string_view NameList() {
    // One list per enumeration, joined on first use. It is static because the returned view points
    // into it.
    static const std::string list = [] {
        std::string joined;
        for (std::string_view n : TableOf(E{})) {
            if (!joined.empty()) joined += ", ";
            joined += n;
        }
        return joined;
    }();
    return list;
}

// The two templates have their bodies in this file only, so other files can link only to the
// instantiations made here. A new enumeration needs a TableOf overload as well as its line below.
#define RR_ENUM_NAMES(E)                                       \
    std::string_view ToString(E value) {                       \
        return Name(value);                                    \
    }                                                          \
    template std::optional<E> FromString<E>(std::string_view); \
    template std::string_view NameList<E>();

RR_ENUM_NAMES(ArmyType)
RR_ENUM_NAMES(SkinType)
RR_ENUM_NAMES(BulletType)
RR_ENUM_NAMES(RopeType)
RR_ENUM_NAMES(BarType)
RR_ENUM_NAMES(TeamType)
RR_ENUM_NAMES(Turn)
RR_ENUM_NAMES(GameState)
RR_ENUM_NAMES(EffectType)
RR_ENUM_NAMES(Difficulty)

#undef RR_ENUM_NAMES

std::optional<Difficulty> ParseDifficulty(std::string_view text) {
    // Only a to z are raised, whatever the locale, and the match is then exact: "Hard" becomes
    // "HARD" and gives Hard, while " hard" with its space gives nothing.
    std::string upper(text);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return FromString<Difficulty>(upper);
}

std::string DifficultyName(Difficulty value) {
    // Checked before indexing; a number outside the table falls back to ToString, which is empty
    // for it.
    const auto i = static_cast<std::size_t>(value);
    return i < std::size(kDifficultyShown) ? Engine::Tr(kDifficultyShown[i])
                                           : std::string(ToString(value));
}
