#pragma once
// ResultDetails: what the result panel tells beside the win or the loss, in the window game.
// After a win, the stars the match earned (level_progress.h: three with no unit lost) rise one
// by one into the place of the caption picture; the difficulty played stands under them, on a
// loss too. A two-player match earns no stars: the panel says which player won instead.

#include <vector>

#include "engine/canvas/sprite.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace Engine {
class Image;
class Text;
}  // namespace Engine
class EndGameEvent;

class ResultDetails : public Engine::Cloneable<ResultDetails> {
public:
    static constexpr float kFirstStarAfter = 0.45f;  // seconds from the result
    static constexpr float kStarEvery = 0.35f;
    static constexpr float kRiseSeconds = 0.3f;

    // Filled by the result's builder (BuildResultDetails, scenes/challenge_panels.cpp).
    std::vector<Engine::Ref<Engine::Image>> stars;  // left to right
    Engine::Sprite starLit, starUnlit;
    Engine::Ref<Engine::Image> caption;  // the result panel's caption picture, which stars replace
    Engine::Ref<Engine::Text> winner;    // a two-player match's winner
    Engine::Ref<Engine::Text> difficulty;

    void OnStart() override;
    void OnUpdate() override;

    // Stars lit by the match shown last (0 after a loss or a two-player match).
    int StarsShown() const { return lit_; }

private:
    void EndGameCallback(const EndGameEvent& e);

    int lit_ = 0;
    double shownAt_ = -1.0;
    std::vector<float> restY_;
};
