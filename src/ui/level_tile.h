#pragma once
// LevelTile: one place of the level grid — a level reached (its number, a mark for its last
// result: won or lost, and a row of three stars, its best win lit and rising in as the grid
// opens) or a locked one (a padlock;
// it cannot be picked). Clicking it picks its level through the grid.

#include <vector>

#include "engine/canvas/sprite.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "match/level_progress.h"

namespace Engine {
class Button;
class Image;
class Text;
}  // namespace Engine
class LevelSelectPanel;

class LevelTile : public Engine::Cloneable<LevelTile> {
public:
    static constexpr float kStarEvery = 0.06f;  // seconds between a tile's stars
    static constexpr float kRiseSeconds = 0.25f;
    static constexpr float kStarScale = 0.36f;  // a tile's star against the result's

    // Filled by the level grid's builder (Tile, scenes/title_screens.cpp).
    int slot = 0;  // place on the page, in reading order
    Engine::Ref<LevelSelectPanel> panel;
    Engine::Ref<Engine::Button> button;
    Engine::Ref<Engine::Text> number;
    Engine::Ref<Engine::Image> mark;
    Engine::Ref<Engine::Image> padlock;
    Engine::Sprite wonMark, lostMark;
    std::vector<Engine::Ref<Engine::Image>> stars;  // left to right
    Engine::Sprite starLit, starUnlit;

    // The click.
    void Pick();
    void ShowLevel(int level, bool reached, LevelProgress::Result last, int starsWon);
    // The stars won rise into place as the grid opens: `since` seconds after it did, a tile's
    // turn coming `delay` seconds in.
    void RiseStars(float since, float delay);

private:
    int starsWon_ = 0;
    std::vector<float> starRestY_;
};
