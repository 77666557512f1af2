/*
 * Shows the outcome of a match when the end-game event arrives, then animates the stars.
 * EndGameCallback sets the star count and the start time, and OnUpdate works out each star's
 * sprite and position from these two alone. A further event overwrites both, so the rise starts
 * over.
 */
#include "ui/result_details.h"

#include "battle/game_events.h"
#include "core/events/event_manager.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/canvas/ui_rect.h"
#include "engine/scene/scene_object.h"
#include "engine/text/language.h"
#include "engine/time/time.h"
#include "match/game_controller.h"
#include "match/game_manager.h"
#include "match/level_progress_keeper.h"
#include "ui/star_rise.h"

using Corvane::Core::Runtime::EventManager::EventManager;

void ResultDetails::OnStart() {
    EventManager::Instance().AddListener(this, &ResultDetails::EndGameCallback);
    restY_.clear();
    // Rest heights are taken before anything moves the stars. A missing star still adds an entry,
    // so restY_ and stars keep the same indices.
    for (const auto& star : stars) {
        const Engine::UiRect* rect = star ? star->GetRect() : nullptr;
        restY_.push_back(rect ? rect->AnchoredPosition().y : 0.0f);
        if (star) star->GetSceneObject().SetActive(false);
    }
    if (winner) winner->GetSceneObject().SetActive(false);
}

void ResultDetails::EndGameCallback(const EndGameEvent& e) {
    const GameController* gc = GameController::Instance();
    const bool twoPlayers = gc && gc->twoPlayers;
    // The later announcement decides, as the panel's pictures do.
    lit_ = e.IsWin && !twoPlayers ? LevelProgressKeeper::MatchStars() : 0;
    const bool starsShown = e.IsWin && !twoPlayers;
    shownAt_ = Engine::Time::GameTime();
    for (const auto& star : stars)
        if (star) star->GetSceneObject().SetActive(starsShown);
    if (caption) caption->SetEnabled(!starsShown && !twoPlayers);
    if (winner) {
        winner->GetSceneObject().SetActive(twoPlayers);
        // The enemy's side is player 2's: its last unit gone is player 1's win.
        winner->text = Engine::Tr(e.IsWin ? N_("PLAYER 1 WINS") : N_("PLAYER 2 WINS"));
    }
    if (difficulty) {
        difficulty->GetSceneObject().SetActive(!twoPlayers);
        const GameManager* gm = GameManager::Instance();
        difficulty->text = DifficultyName(gm ? gm->difficulty : Difficulty::Normal);
    }
    // Places the stars at once for time zero, so none is left where an earlier result put it.
    OnUpdate();
}

// Each star waits its turn unlit and small, then climbs into place as it lights.
void ResultDetails::OnUpdate() {
    // The negative start value means no result has been announced yet.
    if (shownAt_ < 0.0) return;
    const float since = static_cast<float>(Engine::Time::GameTime() - shownAt_);
    for (std::size_t i = 0; i < stars.size(); ++i) {
        Engine::Image* star = stars[i].Get();
        Engine::UiRect* rect = star ? star->GetRect() : nullptr;
        if (!rect) continue;
        const bool earned = static_cast<int>(i) < lit_;
        // The second star starts at 0.45 + 0.35 = 0.8 seconds and is in place at 1.1; at 0.95 its
        // k is 0.5. Until k passes 0 it stays unlit. Unearned stars take 1, their final place,
        // from the start.
        const float k =
            earned ? (since - kFirstStarAfter - kStarEvery * static_cast<float>(i)) / kRiseSeconds
                   : 1.0f;
        star->sprite = earned && k > 0.0f ? starLit : starUnlit;
        StarRise::Place(*rect, i < restY_.size() ? restY_[i] : 0.0f, k);
    }
}
