/*
 * Runs the first-throw lesson as a small state machine driven by OnUpdate. While idle it asks Due
 * each frame and calls Begin when the moment comes; while showing, it animates the hand and the
 * caption until a throw, a skip or the loss of the player's turn calls End. The flags pressed_ and
 * released_ make the press and the release fire once in each round.
 */
#include "ui/lesson_panel.h"

#include <algorithm>

#include "battle/match_hooks.h"
#include "core/tutorial/guide_mask.h"
#include "engine/canvas/text.h"
#include "engine/canvas/ui_element.h"
#include "engine/canvas/ui_rect.h"
#include "engine/devices/touch_input.h"
#include "engine/log/log.h"
#include "engine/text/language.h"
#include "engine/time/time.h"
#include "input/input_controller.h"
#include "match/game_controller.h"
#include "match/game_manager.h"
#include "match/level_progress.h"

// Only the builder's settings are copied: a copy starts idle, with its lesson not done and no
// connection to the shot hook.
LessonPanel::LessonPanel(const LessonPanel& other)
    : Cloneable(other),
      mask(other.mask),
      hole(other.hole),
      pressPoint(other.pressPoint),
      releasePoint(other.releasePoint),
      caption(other.caption),
      hand(other.hand),
      again(other.again) {}

void LessonPanel::OnStart() {
    if (Engine::UIElement* element = UiElement()) element->Hide(false);
    if (mask) mask->Close();
}

void LessonPanel::OnEnable() {
    shots_ = MatchHooks::ShotLaunched().Connect<&LessonPanel::OnShot>(*this);
}

void LessonPanel::OnDisable() {
    shots_.Disconnect();
}

bool LessonPanel::Due() const {
    if (done_) return false;
    const GameController* gc = GameController::Instance();
    if (!gc || gc->twoPlayers || gc->gameState != GameState::InBattle || gc->turn != Turn::Player)
        return false;
    // Sets aside the level and the seen mark only; the checks above still hold, so a two-player
    // match gets no lesson even with it.
    if (again) return true;
    const GameManager* gm = GameManager::Instance();
    return gm && gm->PlayerProfile && gm->PlayerProfile->GameLevel == 1 &&
           !LevelProgress::LessonSeen();
}

void LessonPanel::Begin() {
    showing_ = true;
    roundStart_ = Engine::Time::GameTime();
    pressed_ = released_ = false;
    if (mask) mask->Play(hole.Get());
    Show();
    Engine::Log::Info("screen: lesson");
}

void LessonPanel::End(bool seen) {
    showing_ = false;
    if (mask) mask->Close();
    if (hand) hand(HandStep::Gone, {});
    Hide();
    // Not seen leaves done_ false, so Due can start the lesson again at a later turn.
    if (!seen) return;
    done_ = true;
    LevelProgress::NoteLessonSeen();
    Engine::Log::Info("screen: lesson done");
}

void LessonPanel::Skip() {
    if (!showing_) return;
    // The press on SKIP began a drag too: it must not throw when the finger lifts.
    if (InputController* input = InputController::Instance()) input->CancelAim();
    End(true);
}

void LessonPanel::OnShot(const ShotLaunch& shot) {
    // The other side's shots do not count as the player having learnt the throw.
    if (showing_ && shot.side == Turn::Player) End(true);
}

void LessonPanel::OnUpdate() {
    if (!showing_) {
        if (Due()) Begin();
        return;
    }
    const GameController* gc = GameController::Instance();
    if (!gc || gc->gameState != GameState::InBattle || gc->turn != Turn::Player) {
        End(false);
        return;
    }
    Animate();
}

void LessonPanel::Guide(HandStep step, const Engine::UiRect* at) {
    if (hand && at) hand(step, at->ScreenCenter());
}

// The hand stays out of the way while the player's own finger is down, and starts its round
// again once it lifts.
void LessonPanel::Animate() {
    const double now = Engine::Time::GameTime();
    if (!Engine::TouchInput::Fingers().empty()) {
        // Clearing pressed_ just below means the hand is sent away once for each touch, not on
        // every frame the finger stays down.
        if (pressed_ && hand) hand(HandStep::Gone, {});
        roundStart_ = now;
        pressed_ = released_ = false;
        if (caption) caption->text = Engine::Tr("DRAG BACK TO AIM, LET GO TO THROW");
        return;
    }
    float t = static_cast<float>(now - roundStart_);
    if (t >= kRound) {
        roundStart_ = now;
        pressed_ = released_ = false;
        t = 0.0f;
    }
    if (!pressed_ && t >= kPressAt) {
        pressed_ = true;
        Guide(HandStep::Down, pressPoint.Get());
    }
    // At t = 0.95, k is 0.25 and eased is 0.156, so the hand sets off slowly; it slows again near
    // the end. From 1.7 to the release at 1.9 the clamp holds it on the release point.
    if (pressed_ && !released_ && t >= kDragFrom && pressPoint && releasePoint) {
        const float k = std::clamp((t - kDragFrom) / (kDragTo - kDragFrom), 0.0f, 1.0f);
        const float eased = k * k * (3.0f - 2.0f * k);
        const glm::vec2 from = pressPoint->ScreenCenter(), to = releasePoint->ScreenCenter();
        if (hand) hand(HandStep::Move, from + (to - from) * eased);
    }
    if (pressed_ && !released_ && t >= kReleaseAt) {
        released_ = true;
        Guide(HandStep::Up, releasePoint.Get());
    }
    // The caption changes when the drag starts, not at the press: at t = 0.5 the hand is already
    // down and the text is still PRESS ANYWHERE.
    if (caption)
        caption->text = Engine::Tr(t < kDragFrom    ? N_("PRESS ANYWHERE")
                                   : t < kReleaseAt ? N_("DRAG BACK TO AIM")
                                                    : N_("LET GO TO THROW"));
}
