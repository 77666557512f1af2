/*
 * Watches the match's status each update and turns a changed turn into a banner and a glowing
 * counter. A change is first kept in pending_; once no unit is falling, or kMostHeld has passed,
 * Announce shows the banner and sets lit_, which the glows follow. shownAt_ times the banner's
 * leaving, and a negative value means none is being timed.
 */
#include "presentation/turn_banner.h"

#include <cmath>

#include "combat/army.h"
#include "combat/team_colour.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/canvas/ui_element.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/scene_object.h"
#include "engine/text/language.h"
#include "engine/time/time.h"
#include "level/level_controller.h"

void TurnBanner::OnStart() {
    if (banner) banner->Hide(false);
    if (playerGlow) playerGlow->GetSceneObject().SetActive(false);
    if (enemyGlow) enemyGlow->GetSceneObject().SetActive(false);
}

void TurnBanner::OnUpdate() {
    const bool battle = match_.InBattle();
    const Turn turn = match_.Status().turn;
    const double now = Engine::Time::GameTime();
    if (turn != seen_) {
        seen_ = turn;
        seenAt_ = now;
        pending_ = battle ? turn : Turn::None;
        // A change to a side's turn leaves the old side lit until the new one is announced.
        if (turn == Turn::None) lit_ = Turn::None;
    }
    if (!battle) {
        // The end is announced (or no battle runs): the result has the screen.
        pending_ = lit_ = Turn::None;
        // Only while a banner is being timed, so Hide is not called again on every update out of
        // battle.
        if (shownAt_ >= 0.0) {
            shownAt_ = -1.0;
            if (banner) banner->Hide(false);
        }
    } else if (pending_ != Turn::None && (now - seenAt_ >= kMostHeld || !UnitsFalling())) {
        Announce(pending_);
        pending_ = Turn::None;
    }
    if (shownAt_ >= 0.0 && now - shownAt_ >= seconds) {
        shownAt_ = -1.0;
        if (banner) banner->Hide();
    }
    // A slow pulse, so the mark reads as "now" rather than as part of the counter.
    const float pulse =
        0.65f + 0.35f * std::sin(static_cast<float>(Engine::Time::UnscaledTime()) * 5.0f);
    for (auto [glow, side] :
         {std::pair{playerGlow.Get(), Turn::Player}, std::pair{enemyGlow.Get(), Turn::Enemy}}) {
        if (!glow) continue;
        const bool on = battle && lit_ == side;
        if (glow->GetSceneObject().ActiveSelf() != on) glow->GetSceneObject().SetActive(on);
        // The alpha swings between 0.3 and 1.0.
        glow->color.a = pulse;
    }
}

bool TurnBanner::UnitsFalling() const {
    const LevelController* units = level.Get();
    if (!units) return false;
    // Only units still in the two dictionaries count; a unit with no body is judged by its hit
    // points alone.
    for (const auto* alive : {&units->playerDict, &units->enemyDict})
        for (const auto& [id, unit] : *alive)
            if (unit && (unit->Hp <= 0 || (unit->rigid && unit->rigid->Velocity().y < -kFallSpeed)))
                return true;
    return false;
}

std::string TurnBanner::Caption(Turn turn) const {
    if (match_.Status().twoPlayers)
        return Engine::Tr(turn == Turn::Player ? N_("PLAYER 1'S TURN") : N_("PLAYER 2'S TURN"));
    return Engine::Tr(turn == Turn::Player ? N_("YOUR TURN") : N_("ENEMY TURN"));
}

void TurnBanner::Announce(Turn turn) {
    announced_ = lit_ = turn;
    shownAt_ = Engine::Time::GameTime();
    if (caption) caption->text = Caption(turn);
    if (plate)
        plate->color = TeamColour::Of(turn == Turn::Player ? TeamType::Player : TeamType::Enemy);
    // Without a banner the turn still counts as announced, and the glow still follows it.
    if (!banner) return;
    // Shown again from the start even when the last one is still leaving.
    banner->Hide(false);
    banner->Show();
}
