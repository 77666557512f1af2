#pragma once
// TurnBanner: says whose turn it is. At every turn change during a battle a short banner comes
// in across the screen — YOUR TURN in the player's blue, ENEMY TURN in the enemy's red (with two
// players, PLAYER 1'S TURN and PLAYER 2'S TURN) — and
// leaves after `seconds`; all battle long the counter of the side whose turn it is glows. It
// keeps the match's status from its hook (MatchWatch), so the opening's direct first turn
// shows it too.
//
// A turn change that comes while units are still falling (1 s after a hit that broke what held
// them) is announced once they have landed, banner and glow together: what falls may end the
// match, and a turn banner under the result, or over the last unit falling, says what never
// comes. Once the end is announced the banner goes at once and none comes until the next
// battle. It reads the bodies' speeds and changes nothing.

#include "data/types.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "presentation/match_watch.h"

namespace Engine {
class Image;
class Text;
class UIElement;
}  // namespace Engine
class LevelController;

class TurnBanner : public Engine::Cloneable<TurnBanner> {
public:
    // Filled by the match feedback's builder (Banner, scenes/match_feedback.cpp).
    Engine::Ref<Engine::UIElement> banner;
    Engine::Ref<Engine::Image> plate;
    Engine::Ref<Engine::Text> caption;
    Engine::Ref<Engine::Image> playerGlow;  // behind the player's counter
    Engine::Ref<Engine::Image> enemyGlow;
    Engine::Ref<LevelController> level;  // whose units may be falling
    float seconds = 1.6f;  // game time the banner stays
    // A unit going down faster than this is falling (world units per second): a unit swinging
    // on its rope stays under about 2.1, one that lost its hold passes this a few frames into
    // its fall.
    static constexpr float kFallSpeed = 3.0f;
    // The longest a banner waits for falling units (game seconds): a fall from the highest
    // formation takes under two, so a longer one is no fall that decides anything.
    static constexpr double kMostHeld = 3.0;

    void OnStart() override;
    void OnUpdate() override;

    // The banner's words for a side's turn: YOUR TURN / ENEMY TURN, or with two players on one
    // screen PLAYER 1'S TURN / PLAYER 2'S TURN.
    std::string Caption(Turn turn) const;

    // The turn the banner last announced (None before the first).
    Turn Announced() const { return announced_; }

    // Whether a unit of either side is falling now: it let go of its rope (no hit points left)
    // or goes down faster than kFallSpeed (what held it broke).
    bool UnitsFalling() const;

private:
    void Announce(Turn turn);

    MatchWatch match_;
    Turn seen_ = Turn::None;
    Turn announced_ = Turn::None;
    Turn pending_ = Turn::None;  // a change seen and not announced yet
    Turn lit_ = Turn::None;      // the side whose counter glows
    double seenAt_ = 0.0;
    double shownAt_ = -1.0;
};
