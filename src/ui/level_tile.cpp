#include "ui/level_tile.h"

#include <string>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/level_select_panel.h"

void LevelTile::Pick() {
    if (panel) panel->Pick(slot);
}

void LevelTile::ShowLevel(int level, bool reached, LevelProgress::Result last, int starsWon) {
    if (button) button->interactable = reached;
    if (number) {
        number->text = std::to_string(level);
        number->SetEnabled(reached);
    }
    if (padlock) padlock->SetEnabled(!reached);
    if (mark) {
        mark->SetEnabled(reached && last != LevelProgress::Result::None);
        mark->sprite = last == LevelProgress::Result::Won ? wonMark : lostMark;
    }
    for (std::size_t i = 0; i < stars.size(); ++i) {
        Engine::Image* star = stars[i].Get();
        if (!star) continue;
        star->SetEnabled(reached);
        star->sprite = static_cast<int>(i) < starsWon ? starLit : starUnlit;
    }
}
