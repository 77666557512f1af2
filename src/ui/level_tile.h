#pragma once
// LevelTile: one place of the level grid — a level reached (its number, a mark for its last
// result: won or lost, and a row of three stars, its best win lit) or a locked one (a padlock;
// it cannot be picked). Clicking it picks its level through the grid.

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/sprite.h"
#include "match/level_progress.h"

namespace Engine {
class Button;
class Image;
class Text;
}  // namespace Engine
class LevelSelectPanel;

class LevelTile : public Engine::Cloneable<LevelTile> {
public:
    // Filled by the level grid's builder (Tile, content/title_screens.cpp).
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
};
