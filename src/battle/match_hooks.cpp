/*
 * Gives each match hook its one signal for the whole process, held as a static inside its
 * accessor. The first call builds the signal and every later call returns a reference to the same
 * object, so the code that emits and the observers that connect meet without being handed
 * anything. Name turns a turn step into its text.
 */
#include "battle/match_hooks.h"

MatchHooks::Signal<std::int32_t, const LevelData&>& MatchHooks::LevelLoaded() {
    // Built on first use, so an observer may connect even while other static objects are still
    // being set up, whatever the order.
    static Signal<std::int32_t, const LevelData&> s;
    return s;
}

MatchHooks::Signal<>& MatchHooks::Fight() {
    static Signal<> s;
    return s;
}

MatchHooks::Signal<Turn, bool>& MatchHooks::TurnWritten() {
    static Signal<Turn, bool> s;
    return s;
}

MatchHooks::Signal<const MatchStatus&>& MatchHooks::StatusChanged() {
    static Signal<const MatchStatus&> s;
    return s;
}

std::string_view Name(TurnStep step) {
    // Without a default label, compilers can warn when a new step has no name here.
    switch (step) {
        case TurnStep::Hit:
            return "Hit";
        case TurnStep::Damage:
            return "Damage";
        case TurnStep::Pause:
            return "Pause";
        case TurnStep::Miss:
            return "Miss";
        case TurnStep::TurnChange:
            return "TurnChange";
        case TurnStep::InputReopened:
            return "InputReopened";
    }
    // Reached only by a value outside the enumerators, which a cast can produce.
    return "?";
}

MatchHooks::Signal<TurnStep, Turn>& MatchHooks::TurnStepped() {
    static Signal<TurnStep, Turn> s;
    return s;
}

MatchHooks::Signal<const ShotLaunch&>& MatchHooks::ShotLaunched() {
    static Signal<const ShotLaunch&> s;
    return s;
}

MatchHooks::Signal<Turn, std::string_view, std::int32_t, const Engine::SceneObject&>&
MatchHooks::Hit() {
    static Signal<Turn, std::string_view, std::int32_t, const Engine::SceneObject&> s;
    return s;
}

MatchHooks::Signal<SupportKind, std::string_view>& MatchHooks::SupportBroke() {
    static Signal<SupportKind, std::string_view> s;
    return s;
}

MatchHooks::Signal<bool>& MatchHooks::Continued() {
    static Signal<bool> s;
    return s;
}

MatchHooks::Signal<TeamType, std::int32_t>& MatchHooks::UnitsLeft() {
    static Signal<TeamType, std::int32_t> s;
    return s;
}

MatchHooks::Signal<Turn>& MatchHooks::Missed() {
    static Signal<Turn> s;
    return s;
}

MatchHooks::Signal<std::int32_t, TeamType>& MatchHooks::UnitDied() {
    static Signal<std::int32_t, TeamType> s;
    return s;
}

MatchHooks::Signal<bool>& MatchHooks::Ended() {
    static Signal<bool> s;
    return s;
}
