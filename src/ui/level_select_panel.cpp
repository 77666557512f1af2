/*
 * Maps a page and a slot to level numbers counted from 1. Open reads the profile and sets highest_
 * and page_; picking and page turning then rely on these, so a level reached later counts only
 * after the next Open. Each page change runs ShowPage first, which updates the tiles' buttons, and
 * then moves the focus.
 */
#include "ui/level_select_panel.h"

#include <algorithm>
#include <string>

#include "engine/log/log.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "match/game_controller.h"
#include "match/game_manager.h"
#include "match/level_progress.h"
#include "ui/level_tile.h"
#include "ui/title_panel.h"

namespace {
PlayerProfile* Profile() {
    GameManager* gm = GameManager::Instance();
    return gm ? gm->PlayerProfile.get() : nullptr;
}
}  // namespace

std::int32_t LevelSelectPanel::LevelAt(int slot) const {
    // Page 2, slot 3 gives 2 * 20 + 3 + 1 = 44. The product is taken in 64 bits so that it cannot
    // overflow before the final cast.
    return static_cast<std::int32_t>(static_cast<std::int64_t>(page_) * kPerPage + slot + 1);
}

void LevelSelectPanel::Open() {
    const PlayerProfile* profile = Profile();
    const std::int32_t playing = profile ? profile->GameLevel : 1;
    highest_ = LevelProgress::HighestReached(playing);
    // Level 23, if reached, gives page 22 / 20 = 1 and focus 22 % 20 = 2, the third place. The
    // clamp keeps a level below 1 from producing a negative page.
    const std::int32_t shown = std::clamp(playing, std::int32_t{1}, highest_);
    page_ = (shown - 1) / kPerPage;
    ShowPage();
    SetFocused((shown - 1) % kPerPage);
    Show();
    Engine::Log::Info("screen: levels, " + std::to_string(highest_) + " reached");
}

void LevelSelectPanel::Pick(int slot) {
    const std::int32_t level = LevelAt(slot);
    PlayerProfile* profile = Profile();
    if (!IsOpen() || level > highest_ || !profile) return;
    // Picking the level already being played skips the reload and keeps what is built.
    if (profile->GameLevel != level) {
        profile->SetLevel(level);
        if (GameController* gc = GameController::Instance()) gc->LoadLevel();
    }
    Hide();
    if (title) {
        title->LeaveForMatch();
    } else {
        TitlePanel::ShowMatchPanels(true);
    }
    Engine::Log::Info("screen: pre-battle, level " + std::to_string(level));
}

void LevelSelectPanel::PreviousPage() {
    if (page_ == 0) return;
    --page_;
    ShowPage();
    SetFocused(kPerPage - 1);  // the level just before the page left
}

void LevelSelectPanel::NextPage() {
    // Slot kPerPage is one past the page, so this is the next page's first level: 21 when page 0
    // is shown.
    if (LevelAt(kPerPage) > highest_) return;
    ++page_;
    ShowPage();
    SetFocused(0);
}

void LevelSelectPanel::Back() {
    Hide();
    if (title) title->Open();
}

void LevelSelectPanel::ShowPage() {
    for (const Engine::Ref<LevelTile>& tile : tiles) {
        if (!tile) continue;
        const std::int32_t level = LevelAt(tile->slot);
        tile->ShowLevel(level, level <= highest_, LevelProgress::LastResult(level));
    }
    // Rounds up: 20 levels reached make one page, 21 make two.
    const int pages = (highest_ - 1) / kPerPage + 1;
    if (previousButton) previousButton->GetSceneObject().SetActive(page_ > 0);
    if (nextButton) nextButton->GetSceneObject().SetActive(page_ + 1 < pages);
    if (caption) {
        caption->text =
            std::to_string(highest_) + (highest_ == 1 ? " level" : " levels") + " reached";
        if (pages > 1)
            caption->text +=
                "  ·  page " + std::to_string(page_ + 1) + " of " + std::to_string(pages);
    }
    PaintFocus();
}
