#include "combat/bullet.h"

#include <string_view>

#include "battle/game_events.h"
#include "combat/physics_util.h"
#include "combat/tags.h"
#include "core/events/event_manager.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/random/random.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/scene_object.h"
#include "engine/time/time.h"

using Corvane::Core::Runtime::EventManager::EventManager;

namespace {

struct HitRule {
    std::string_view tag;
    Turn side;
    std::int32_t ArmyInfo::*stat;
};

// Checked in this order; each tag names its side and the stat that damages it.
constexpr HitRule kHitRules[] = {
    {Tags::kPlayer, Turn::Player, &ArmyInfo::UnitAttack},
    {Tags::kEnemy, Turn::Enemy, &ArmyInfo::UnitAttack},
    {Tags::kBarPlayer, Turn::Player, &ArmyInfo::BarAttack},
    {Tags::kVinePlayer, Turn::Player, &ArmyInfo::RopeAttack},
    {Tags::kBarEnemy, Turn::Enemy, &ArmyInfo::BarAttack},
    {Tags::kVineEnemy, Turn::Enemy, &ArmyInfo::RopeAttack},
};

}  // namespace

void Bullet::SetInfo(Turn _turn, std::shared_ptr<ArmyInfo> _armyInfo) {
    turn = _turn;
    armyInfo = std::move(_armyInfo);
    hasInfo_ = true;
}

void Bullet::SetInfoEnemy(Engine::SceneObject& _target, const glm::vec3& deltaPos) {
    target = Engine::Ref<Engine::SceneObject>(_target);
    hight = Engine::Random::Range(kMinArcHeight, kMaxArcHeight);
    dest = _target.transform.Position() + deltaPos;
    position = GetTransform().Position();
    velocity = PhysicsUtil::GetParabolaInitVelocity(position, dest, gravity, hight, 0.0f);
    steered_ = true;
}

void Bullet::Push(const glm::vec2& force) {
    if (rb) rb->AddImpulse({force.x, force.y, 0.0f});
}

void Bullet::OnStart() {
    shotHitEvent = std::make_shared<ShotHitEvent>();
}

void Bullet::OnUpdate() {
    if (!steered_) return;
    const float t = Engine::Time::DeltaTime() * speed;
    position = PhysicsUtil::GetParabolaNextPosition(position, velocity, gravity, t);
    GetTransform().SetPosition(position);
    velocity.y += t * gravity;
}

void Bullet::OnTriggerContact(Engine::Collider& other) {
    if (!hasInfo_) return;
    // Taken by the kill plane earlier this frame, the shot has ended: at 30 frames a second a
    // frame runs two physics steps, and a contact from the second would pass the turn a second
    // time. Its own hit leaves it in play until removal: a second contact then is resolved in
    // full (the turn change, already pending, still comes once).
    if (GetSceneObject().IsDestroyScheduled() && !hit_) return;
    Engine::SceneObject& o = other.GetSceneObject();
    const HitRule* rule = nullptr;
    for (const HitRule& r : kHitRules)
        if (o.CompareTag(r.tag)) {
            rule = &r;
            break;
        }
    if (!rule || rule->side == turn) return;

    hit_ = true;
    // A contact that arrives before the first frame (spawned and hit in one step) still
    // announces the hit.
    if (!shotHitEvent) shotHitEvent = std::make_shared<ShotHitEvent>();
    EventManager::Instance().Raise(*shotHitEvent);
    // A shooter that never got stats (its record named another kind) throws for 0.
    const std::int32_t damage = armyInfo ? (*armyInfo).*(rule->stat) : 0;
    // The match runs the rest: the damage, the hit effect, the pause before the turn passes.
    if (IMatch* m = match.Get())
        m->ShotHit({.side = turn,
                    .tag = rule->tag,
                    .damage = damage,
                    .struck = o,
                    .at = GetTransform().Position()});
    Engine::Destroy(GetSceneObject());
}
