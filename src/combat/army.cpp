/*
 * Carries a unit from setup to removal: SetInfo loads the stats and prepares the death event,
 * TakeDamage lowers Hp and either shakes the unit or calls Drop, and OnDie announces the death and
 * removes the object. Running out of hit points does not itself raise the death event; Drop only
 * swaps the rope's load for a decoy. From OnStart to OnDestroy the unit also listens for missed
 * shots and the end of the match, answering with animations.
 */
#include "combat/army.h"

#include <cmath>

#include "battle/game_events.h"
#include "battle/match_hooks.h"
#include "combat/animator_paramater.h"
#include "combat/fake_shepre.h"
#include "combat/hit_point_bar.h"
#include "combat/shake_transform_s.h"
#include "core/events/event_manager.h"
#include "core/utils/vector3_utils.h"
#include "core/utils/wait_utils.h"
#include "data/game_configuration.h"
#include "engine/anim/animator.h"
#include "engine/physics/capsule_collider.h"
#include "engine/render/text_label.h"
#include "engine/rope/rope_attachment.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/scene_object.h"

using Corvane::Core::Runtime::EventManager::EventManager;
using Corvane::Core::Runtime::Utils::Vector3Utils;
using Corvane::Core::Runtime::Utils::WaitUtils;

void Army::OnStart() {
    EventManager::Instance().AddListener(this, &Army::EndGameCallback);
    EventManager::Instance().AddListener(this, &Army::MissedShotEventCallback);
    subscribed_ = true;
}

// A unit destroyed before OnStart ran has nothing to remove, and clearing the flag makes a second
// call do nothing.
void Army::OnDestroy() {
    if (!subscribed_) return;
    EventManager::Instance().RemoveListener(this, &Army::EndGameCallback);
    EventManager::Instance().RemoveListener(this, &Army::MissedShotEventCallback);
    subscribed_ = false;
}

void Army::SetInfo(std::shared_ptr<ArmyInfo> _armyInfo, TeamType _team) {
    armyInfo = std::move(_armyInfo);
    // TakeDamage lowers this copy and leaves armyInfo->Hp as the full value the bar is measured
    // against. Without stats the unit starts at 0.
    Hp = armyInfo ? armyInfo->Hp : 0;
    team = _team;
    if (hpBar) hpBar->SetActive(false);
    Id = InstanceId();
    if (collider) {
        // The two teams' colliders are shifted 0.12 to opposite sides and keep their y; for any
        // other team the centre becomes Vector3Utils::Zero, y included.
        glm::vec3 centre = Vector3Utils::Zero;
        if (team == TeamType::Player) centre = {-0.12f, collider->center.y, 0.0f};
        if (team == TeamType::Enemy) centre = {0.12f, collider->center.y, 0.0f};
        collider->height = 1.2f;
        collider->center = centre;
    }
    // Built after Id and team are set, because the event carries copies of both.
    armyDieEvent = std::make_shared<ArmyDieEvent>();
    armyDieEvent->Id = Id;
    armyDieEvent->teamType = team;
}

void Army::SetProcess() {
    // A unit that never got its stats has no full hit points to show a share of.
    if (!armyInfo) return;
    HitPointBar::Refresh(Hp, armyInfo->Hp, hpTxt.Get(), hpProcess.Get(), hpBar.Get());
}

void Army::TakeDamage(std::int32_t damage) {
    Hp = AfterDamage(Hp, damage);
    SetProcess();
    if (Hp <= 0) {
        Drop();
        return;
    }
    if (shakeTrans) shakeTrans->Begin();
    StartRoutine(IeTakeDamage(damage));
}

Engine::Routine Army::IeTakeDamage(std::int32_t /*damage*/) {
    if (hpBar) hpBar->SetActive(true);
    co_await WaitUtils::Wait0Sec;
}

void Army::Drop() {
    Engine::RopeAttachment* holder = obiParent.Get();
    if (!holder) return;
    // The current holder: this unit the first time, the previous decoy after that. Gone (it
    // fell through the kill plane), there is nothing left to replace.
    Engine::SceneObject* held = holder->Target();
    if (!held) return;
    Decoy::HangInPlace(pooler.get(), *holder, *held, Decoy::SeventyPercentOf(*held));
}

void Army::OnDie() {
    if (armyDieEvent) {
        MatchHooks::UnitDied().Emit(armyDieEvent->Id, armyDieEvent->teamType);
        EventManager::Instance().Raise(*armyDieEvent);
    }
    // Removal is requested last, after the hook and the listeners have been told. A unit that
    // never got SetInfo has no event and goes unannounced.
    Engine::Destroy(GetSceneObject());
}

void Army::Attack() {
    if (anim) anim->SetTrigger(AnimatorParamater::Atk);
}

void Army::AddForce() {
    if (shakeTrans) shakeTrans->Begin();
}

void Army::MissedShotEventCallback(const MissedShotEvent& e) {
    const float v = gameConfig ? gameConfig->RandomLaughAnimation() : 0.0f;
    // Only the side that was shot at laughs: after an enemy miss e.turn is Turn::Enemy, and the
    // units of TeamType::Player react.
    const bool opponentMissed = (team == TeamType::Player && e.turn == Turn::Enemy) ||
                                (team == TeamType::Enemy && e.turn == Turn::Player);
    if (!opponentMissed || !anim) return;
    anim->SetTrigger(AnimatorParamater::Laugh);
    anim->SetFloat(AnimatorParamater::Blend, v);
}

void Army::EndGameCallback(const EndGameEvent& /*e*/) {
    const float v = gameConfig ? gameConfig->RandomWinAnimation() : 0.0f;
    if (!anim) return;
    anim->SetTrigger(AnimatorParamater::Win);
    anim->SetFloat(AnimatorParamater::Blend, v);
}

float Army::Round(float& value) {
    value = std::nearbyint(value * 10.0f) / 10.0f;  // the default rounding mode: half to even
    return value;
}

void Army::Damage() {
    if (armyInfo) armyInfo->Hp -= 4;
}
