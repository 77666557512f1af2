/*
 * Draws one level's state and passes a click on to the grid with the tile's slot. ShowLevel stores
 * the stars won, which RiseStars then reads on each call to place the star pictures.
 */
#include "ui/level_tile.h"

#include <string>

#include "engine/canvas/button.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/canvas/ui_rect.h"
#include "ui/level_select_panel.h"
#include "ui/star_rise.h"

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
    starsWon_ = reached ? starsWon : 0;
    for (std::size_t i = 0; i < stars.size(); ++i) {
        Engine::Image* star = stars[i].Get();
        if (!star) continue;
        star->SetEnabled(reached);
        star->sprite = static_cast<int>(i) < starsWon ? starLit : starUnlit;
    }
}

// The rest heights are read once, on the first call, before any star is moved; reading them later
// would take a star in mid-rise for one at rest.
void LevelTile::RiseStars(float since, float delay) {
    if (starRestY_.empty())
        for (const auto& star : stars) {
            const Engine::UiRect* rect = star ? star->GetRect() : nullptr;
            starRestY_.push_back(rect ? rect->AnchoredPosition().y : 0.0f);
        }
    for (std::size_t i = 0; i < stars.size() && i < starRestY_.size(); ++i) {
        Engine::UiRect* rect = stars[i] ? stars[i]->GetRect() : nullptr;
        if (!rect) continue;
        const bool won = static_cast<int>(i) < starsWon_;
        // With a delay of 0.3, the second star at 0.485 seconds has k = (0.485 - 0.3 - 0.06) /
        // 0.25 = 0.5. Stars not won get 1 at once.
        const float k =
            won ? (since - delay - kStarEvery * static_cast<float>(i)) / kRiseSeconds : 1.0f;
        StarRise::Place(*rect, starRestY_[i], k, kStarScale);
    }
}
