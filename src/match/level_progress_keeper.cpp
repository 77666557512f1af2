#include "match/level_progress_keeper.h"

#include "battle/game_events.h"
#include "battle/match_hooks.h"
#include "core/events/event_manager.h"
#include "data/game_data.h"
#include "level/level_controller.h"
#include "match/game_controller.h"
#include "match/game_manager.h"
#include "match/level_progress.h"

using Corvane::Core::Runtime::EventManager::EventManager;

void LevelProgressKeeper::OnEnable() {
    EventManager::Instance().AddListener(this, &LevelProgressKeeper::EndGameCallback);
    levelLoaded_ = MatchHooks::LevelLoaded().Connect<&LevelProgressKeeper::OnLevelLoaded>(*this);
}

void LevelProgressKeeper::OnDisable() {
    EventManager::Instance().RemoveListener(this, &LevelProgressKeeper::EndGameCallback);
    levelLoaded_ = {};
}

std::int32_t LevelProgressKeeper::ShippedLevels() {
    const GameManager* gm = GameManager::Instance();
    return gm && gm->gameData ? static_cast<std::int32_t>(gm->gameData->levelDatas.size()) : 0;
}

int LevelProgressKeeper::MatchStars() {
    const GameController* gc = GameController::Instance();
    const LevelController* level = gc ? gc->levelController.Get() : nullptr;
    if (!level) return 0;
    return LevelProgress::StarsFor(static_cast<std::int32_t>(level->playerDict.size()),
                                   static_cast<std::int32_t>(level->players.size()));
}

bool LevelProgressKeeper::TakeCampaignEnd() {
    const bool ended = campaignEnded_;
    campaignEnded_ = false;
    return ended;
}

// When the end is announced twice, the later result is the one kept, as the panel shows it.
void LevelProgressKeeper::EndGameCallback(const EndGameEvent& e) {
    const GameManager* gm = GameManager::Instance();
    const GameController* gc = GameController::Instance();
    if (!gm || !gm->PlayerProfile || (gc && gc->twoPlayers)) return;
    const std::int32_t level = gm->PlayerProfile->GameLevel;
    LevelProgress::NoteResult(level, e.IsWin);
    const std::int32_t shipped = ShippedLevels();
    const std::int32_t campaignLevel = LevelProgress::CampaignLevel(level, shipped);
    if (!e.IsWin || campaignLevel == 0) {
        campaignEnded_ = false;
        return;
    }
    const int before = LevelProgress::NoteStars(campaignLevel, MatchStars());
    // The campaign's own last level, not a later lap over the same record; a second win
    // announced for the same match keeps what the first found.
    campaignEnded_ = level == shipped && (before == 0 || campaignEnded_);
}

void LevelProgressKeeper::OnLevelLoaded(std::int32_t /*level*/, const LevelData& /*record*/) {
    campaignEnded_ = false;  // a match not continued from (restarted) ends nothing later
}
