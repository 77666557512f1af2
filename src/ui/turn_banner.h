#pragma once
// TurnBanner: says whose turn it is. At every turn change during a battle a short banner comes
// in across the screen — YOUR TURN in the player's blue, ENEMY TURN in the enemy's red (with two
// players, PLAYER 1'S TURN and PLAYER 2'S TURN) — and
// leaves after `seconds`; all battle long the counter of the side whose turn it is glows. It
// watches the game controller's turn, so the opening's direct first turn shows it too.

#include "data/types.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace Engine {
class Image;
class Text;
class UIElement;
}  // namespace Engine

class TurnBanner : public Engine::Cloneable<TurnBanner> {
public:
    // Filled by the match feedback's builder (Banner, content/match_feedback.cpp).
    Engine::Ref<Engine::UIElement> banner;
    Engine::Ref<Engine::Image> plate;
    Engine::Ref<Engine::Text> caption;
    Engine::Ref<Engine::Image> playerGlow;  // behind the player's counter
    Engine::Ref<Engine::Image> enemyGlow;
    float seconds = 1.6f;  // game time the banner stays

    void OnStart() override;
    void OnUpdate() override;

    // The banner's words for a side's turn: YOUR TURN / ENEMY TURN, or with two players on one
    // screen PLAYER 1'S TURN / PLAYER 2'S TURN.
    static const char* Caption(Turn turn);

    // The turn the banner last announced (None before the first).
    Turn Announced() const { return announced_; }

private:
    void Announce(Turn turn);

    Turn seen_ = Turn::None;
    Turn announced_ = Turn::None;
    double shownAt_ = -1.0;
};
