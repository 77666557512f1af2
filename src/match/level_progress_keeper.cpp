#include "match/level_progress_keeper.h"

#include "battle/game_events.h"
#include "core/events/event_manager.h"
#include "match/game_manager.h"
#include "match/level_progress.h"

using Corvane::Core::Runtime::EventManager::EventManager;

void LevelProgressKeeper::OnEnable() {
    EventManager::Instance().AddListener(this, &LevelProgressKeeper::EndGameCallback);
}

void LevelProgressKeeper::OnDisable() {
    EventManager::Instance().RemoveListener(this, &LevelProgressKeeper::EndGameCallback);
}

// When the end is announced twice, the later result is the one kept, as the panel shows it.
void LevelProgressKeeper::EndGameCallback(const EndGameEvent& e) {
    const GameManager* gm = GameManager::Instance();
    if (gm && gm->PlayerProfile) LevelProgress::NoteResult(gm->PlayerProfile->GameLevel, e.IsWin);
}
