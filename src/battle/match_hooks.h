#pragma once
// MatchHooks: the moments of a match that observers (the event trace, tools, tests) can listen
// to beside the event bus — the ones the bus does not carry, or carries without the details an
// observer needs. The game emits each where it happens, and a hook nobody listens to costs one
// size check.
//
// The rule between the two: the bus carries the moments the game reacts to (the game controller
// passes the turn on a hit or a miss, the referee counts a death); a hook is for observers
// only — the trace, the sounds, the counters and the feedback drawing (damage numbers,
// splinters, the view's shake) — and nothing that listens to one changes a match. Observers
// watch the hooks alone, one way: a moment the bus carries has its hook too, emitted as the
// moment begins (before its raise), so an observer sees a death before the end it announces
// whenever the observer connected; and a headless run that leaves the observers out changes
// nothing. A hook may add the details observers want (a hit's tag, damage and target).

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string_view>

#include "battle/support_kind.h"
#include "core/events/signal.h"
#include "data/types.h"

class LevelData;
namespace Engine {
class SceneObject;
}

// A projectile spawned and launched. A shot thrown by hand (the player's, or the enemy's with
// two players) carries the force; the enemy's steered shots their target.
struct ShotLaunch {
    Turn side = Turn::None;
    bool steered = false;      // steered at a target rather than pushed
    std::int32_t shooter = 0;  // the shooter's unit id (0: none)
    glm::vec3 from{0.0f};      // spawn point
    glm::vec2 force{0.0f};     // player: the throw's force
    std::int32_t target = 0;   // enemy: the target's unit id
    glm::vec3 targetPosition{0.0f};
    glm::vec3 aimPoint{0.0f};  // enemy: target position plus the miss offset
};

// The steps of a turn's end in the order the game controller runs them (written out beside it,
// in match/game_controller.h). A hit runs Hit, Damage, Pause and, after the pause, the turn
// change; a miss runs Miss and the turn change at once.
// What the game controller holds about the match, as its observers see it: whether a battle
// runs, whose turn it is and whether two players share the screen. The defaults are the
// controller's own before its first write.
struct MatchStatus {
    GameState state = GameState::PreBattle;
    Turn turn = Turn::None;
    bool twoPlayers = false;
    bool operator==(const MatchStatus&) const = default;
};

enum class TurnStep : std::uint8_t {
    Hit,            // the projectile's hit event: the hit is recorded
    Damage,         // the piece hit takes the damage; the hit effect
    Pause,          // the turn change waits (1 s after a hit)
    Miss,           // the kill plane's miss event: the missed side has laughed
    TurnChange,     // the turn written and announced: the referee's camera, the enemy's attack
    InputReopened,  // the input takes one shot of the new turn
};
std::string_view Name(TurnStep step);

class MatchHooks {
public:
    template <class... Args>
    using Signal = Corvane::Core::Runtime::EventManager::Signal<Args...>;

    // The level loading built both formations: the profile's level number, the record built.
    static Signal<std::int32_t, const LevelData&>& LevelLoaded();
    // The fight button's action ran.
    static Signal<>& Fight();
    // The game controller's turn was set to a side: raised is false for the opening's direct
    // write, which announces nothing on the bus.
    static Signal<Turn, bool>& TurnWritten();
    // The game controller's status changed (its state, its turn, or the two players' mode): the
    // new status, emitted by the one writer of all three, so what only shows keeps it from here
    // and never asks the controller.
    static Signal<const MatchStatus&>& StatusChanged();
    static Signal<const ShotLaunch&>& ShotLaunched();
    // A step of the turn's end ran (the side is the turn it ran in, the new one from the turn
    // change on).
    static Signal<TurnStep, Turn>& TurnStepped();
    // A projectile's contact was resolved as a hit: the shooter's side, the tag hit, the
    // damage dealt and the object hit.
    static Signal<Turn, std::string_view, std::int32_t, const Engine::SceneObject&>& Hit();
    // A rope's or plank's hit points ran out (again, for every later hit on a broken one).
    static Signal<SupportKind, std::string_view>& SupportBroke();  // kind, tag
    // A side's register of living units changed (a unit registered by the level build, or one
    // died): the side and how many are left.
    static Signal<TeamType, std::int32_t>& UnitsLeft();
    // The bus's moments, for observers: a projectile fell into the kill plane in the turn of
    // that side; a unit died (its id and side); the end of the match was announced (true: a
    // win). Each is emitted just before its event is raised.
    static Signal<Turn>& Missed();
    static Signal<std::int32_t, TeamType>& UnitDied();
    static Signal<bool>& Ended();
    // The game-over panel's continue action, with the result it showed.
    static Signal<bool>& Continued();
};
