/*
 * Opens the end-of-campaign panel when the player continues from a won result and the keeper
 * reports the campaign's end. It listens to the Continued hook only while enabled, and Open writes
 * the captions before showing the panel.
 */
#include "ui/campaign_panel.h"

#include <string>

#include "battle/match_hooks.h"
#include "engine/canvas/text.h"
#include "engine/log/log.h"
#include "engine/text/language.h"
#include "match/level_progress.h"
#include "match/level_progress_keeper.h"

// The connection is left out, so a copy hears nothing until its own OnEnable connects it.
CampaignPanel::CampaignPanel(const CampaignPanel& other)
    : Cloneable(other),
      keeper(other.keeper),
      levelsCaption(other.levelsCaption),
      starsCaption(other.starsCaption) {}

void CampaignPanel::OnEnable() {
    continued_ = MatchHooks::Continued().Connect<&CampaignPanel::OnContinued>(*this);
}

void CampaignPanel::OnDisable() {
    continued_.Disconnect();
}

void CampaignPanel::OnContinued(bool won) {
    if (won && keeper && keeper->TakeCampaignEnd()) Open();
}

void CampaignPanel::Open() {
    const std::int32_t shipped = LevelProgressKeeper::ShippedLevels();
    const int stars = LevelProgress::StarsCollected(shipped);
    if (levelsCaption)
        levelsCaption->text =
            shipped == 1 ? Engine::Tr("The level won")
                         : Engine::TrFormat("All %d levels won", {std::to_string(shipped)});
    // With 12 levels and three stars a level, 30 stars collected read "30 / 36".
    if (starsCaption)
        starsCaption->text =
            std::to_string(stars) + " / " + std::to_string(shipped * LevelProgress::kMaxStars);
    SetFocused(0);
    Show();
    Engine::Log::Info("screen: campaign complete, " + std::to_string(stars) + " stars");
}

void CampaignPanel::PlayOn() {
    if (!IsVisible()) return;
    Hide();
    Engine::Log::Info("screen: campaign played on");
}
