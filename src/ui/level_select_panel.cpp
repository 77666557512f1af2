/*
 * Turns a page number and the level counts into a grid of tiles. Open reads the profile's level
 * and the stored progress, chooses the page and has ShowPage draw it, as the page turns do.
 * Drawing and picking both go through LevelAt, so a tile picks the level it shows. highest_ and
 * shipped_ are read only in Open and hold until the grid is opened again. ShowPage also stamps the
 * time from which OnUpdate raises the stars.
 */
#include "ui/level_select_panel.h"

#include <algorithm>
#include <string>

#include "engine/canvas/button.h"
#include "engine/canvas/text.h"
#include "engine/log/log.h"
#include "engine/scene/scene_object.h"
#include "engine/text/language.h"
#include "engine/time/time.h"
#include "match/game_controller.h"
#include "match/game_manager.h"
#include "match/level_progress.h"
#include "match/level_progress_keeper.h"
#include "ui/level_tile.h"
#include "ui/title_panel.h"

namespace {
using Engine::SceneObject;

// The places above the campaign's star count: three rows.
constexpr std::int32_t kStarsRowsFree = 3 * LevelSelectPanel::kColumns;

PlayerProfile* Profile() {
    GameManager* gm = GameManager::Instance();
    return gm ? gm->PlayerProfile.get() : nullptr;
}
}  // namespace

// Levels count from 1, slots and pages from 0: slot 3 of page 1 is 1 * 20 + 3 + 1 = level 24.
// Passing kPerPage as the slot gives the first level of the next page.
std::int32_t LevelSelectPanel::LevelAt(int slot) const {
    return static_cast<std::int32_t>(static_cast<std::int64_t>(page_) * kPerPage + slot + 1);
}

std::int32_t LevelSelectPanel::Shown() const {
    return shipped_ > 0 ? shipped_ : highest_;
}

void LevelSelectPanel::Open() {
    const PlayerProfile* profile = Profile();
    const std::int32_t playing = profile ? profile->GameLevel : 1;
    highest_ = LevelProgress::HighestReached(playing);
    shipped_ = LevelProgressKeeper::ShippedLevels();
    // The clamp needs highest_ to be at least 1. Subtracting 1 before dividing keeps level 20 on
    // page 0 at slot 19, while level 21 opens page 1 at slot 0.
    std::int32_t shown = std::clamp(playing, std::int32_t{1}, highest_);
    if (shipped_ > 0) shown = LevelProgress::CampaignLevel(shown, shipped_);
    page_ = (shown - 1) / kPerPage;
    ShowPage();
    SetFocused((shown - 1) % kPerPage);
    Show();
    Engine::Log::Info("screen: levels, " + std::to_string(highest_) + " reached, " +
                      std::to_string(LevelProgress::StarsCollected(Shown())) + " stars");
}

void LevelSelectPanel::Pick(int slot) {
    const std::int32_t level = LevelAt(slot);
    PlayerProfile* profile = Profile();
    if (!IsOpen() || level > highest_ || level > Shown() || !profile) return;
    // Picking the level already being played keeps the match as it stands. For another one the
    // profile is changed first, as LoadLevel is given no level number.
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
    // With 20 levels shown, page 0 asks for level 21 and stays put.
    if (LevelAt(kPerPage) > Shown()) return;
    ++page_;
    ShowPage();
    SetFocused(0);
}

void LevelSelectPanel::Back() {
    Hide();
    if (title) title->Open();
}

void LevelSelectPanel::OnUpdate() {
    if (!IsVisible()) return;
    // Unscaled time keeps the stars rising whatever the game's time scale is.
    const float since = static_cast<float>(Engine::Time::UnscaledTime() - shownAt_);
    for (const Engine::Ref<LevelTile>& tile : tiles)
        if (tile) tile->RiseStars(since, kStarsAfter + kTileEvery * static_cast<float>(tile->slot));
}

void LevelSelectPanel::ShowPage() {
    shownAt_ = Engine::Time::UnscaledTime();
    for (const Engine::Ref<LevelTile>& tile : tiles) {
        if (!tile) continue;
        const std::int32_t level = LevelAt(tile->slot);
        // Only the levels there are: 12 levels are 12 tiles, not a page of 20.
        tile->GetSceneObject().SetActive(level <= Shown());
        tile->ShowLevel(level, level <= highest_, LevelProgress::LastResult(level),
                        LevelProgress::Stars(level));
    }
    // Rounds up: 20 levels give 19 / 20 + 1 = 1 page, 21 give 2.
    const int pages = (Shown() - 1) / kPerPage + 1;
    if (previousButton) previousButton->GetSceneObject().SetActive(page_ > 0);
    if (nextButton) nextButton->GetSceneObject().SetActive(page_ + 1 < pages);
    const std::int32_t reached = std::min(highest_, Shown());
    if (caption) {
        caption->text = Engine::TrFormat("%d of %d reached",
                                         {std::to_string(reached), std::to_string(Shown())});
        if (pages > 1)
            caption->text += "  ·  " + Engine::TrFormat("page %d of %d", {std::to_string(page_ + 1),
                                                                          std::to_string(pages)});
    }
    if (starsCaption) {
        starsCaption->text = std::to_string(LevelProgress::StarsCollected(Shown())) + " / " +
                             std::to_string(Shown() * LevelProgress::kMaxStars);
        // It sits where a fourth row of levels would go.
        const bool room = Shown() - static_cast<std::int32_t>(page_) * kPerPage <= kStarsRowsFree;
        // With 32 levels, page 0 has 32 left, more than 12, so the total is hidden; page 1 has 12
        // left and shows it.
        if (SceneObject* total = starsCaption->GetSceneObject().Parent()) total->SetActive(room);
    }
    // Comes last because the colours depend on which tiles and page buttons were just made active
    // or interactable.
    PaintFocus();
}
