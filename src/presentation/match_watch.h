#pragma once
// MatchWatch: the match's status (the battle, the turn, the two players' mode) as the parts
// that only show keep it — learnt from MatchHooks::StatusChanged, never asked of the game
// controller, so they draw the same with or without a controller to ask and a headless run can
// leave them out. It listens from the moment it is made, enabled or not, so a part hidden for
// a while still knows the status when it shows again; made with the level scene, before the
// controller's first write, it starts from the controller's own defaults.

#include "battle/match_hooks.h"
#include "core/events/signal.h"

class MatchWatch {
public:
    MatchWatch();
    // A copy (a part cloned from a template) keeps the status and listens for itself.
    MatchWatch(const MatchWatch& other);
    MatchWatch& operator=(const MatchWatch&) = delete;

    const MatchStatus& Status() const { return status_; }
    bool InBattle() const { return status_.state == GameState::InBattle; }

private:
    void OnChanged(const MatchStatus& status) { status_ = status; }

    MatchStatus status_;
    Corvane::Core::Runtime::EventManager::ScopedConnection changed_;
};
