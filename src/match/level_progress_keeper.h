#pragma once
// LevelProgressKeeper: writes down each finished match for the level grid (level_progress.h):
// the level number being played, won or lost, and after a win its stars when they beat the
// best. Only the window game has one — simulations and balance runs play levels for their own
// sake and leave the player's progress alone — and a two-player match writes nothing: it is
// nobody's progress.
//
// It also notes the moment the campaign ends: the first win of the last level shipped (level
// number 12 of 12 levels), which the campaign-complete panel shows after the result.

#include <cstdint>

#include "core/events/signal.h"
#include "engine/scene/component.h"

class EndGameEvent;
class LevelData;

class LevelProgressKeeper : public Engine::Cloneable<LevelProgressKeeper> {
public:
    LevelProgressKeeper() = default;
    LevelProgressKeeper(const LevelProgressKeeper& other) : Cloneable(other) {}

    void OnEnable() override;
    void OnDisable() override;

    // The number of levels the designers ship (the level records).
    static std::int32_t ShippedLevels();
    // The stars the match just ended earns for the player's side: its units alive against
    // those fielded.
    static int MatchStars();

    // Whether the latest match ended the campaign (its first win of the last level). Cleared
    // by TakeCampaignEnd, so the panel shows once.
    bool CampaignJustEnded() const { return campaignEnded_; }
    bool TakeCampaignEnd();

private:
    void EndGameCallback(const EndGameEvent& e);
    void OnLevelLoaded(std::int32_t level, const LevelData& record);

    bool campaignEnded_ = false;
    Corvane::Core::Runtime::EventManager::ScopedConnection levelLoaded_;
};
