#pragma once
// Bullet: a projectile. Thrown flight (the player's Egg): one impulse, then Box2D moves it under
// gravity. Steered flight (the enemy's Stone): it moves itself every frame along an arc toward
// a target's position plus an aiming offset. A contact with a unit, rope or plank of the other
// side raises the hit event, reports the hit to the match (which deals the damage, shows the
// hit and passes the turn) and removes the projectile.
//
// A projectile that never got SetInfo has no side and no stats: it ignores every contact. One
// that the kill plane has taken ignores the contacts that follow in the same frame, so one shot
// passes the turn once.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>

#include "battle/i_match.h"
#include "data/army_info.h"
#include "data/types.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace Engine {
class Collider;
class MeshRenderer;
class RigidBody;
class SceneObject;
}  // namespace Engine
class ShotHitEvent;

class Bullet : public Engine::Behaviour {
public:
    static constexpr float kSteeredGravity = -10.0f;
    static constexpr float kMinArcHeight = 0.5f;
    static constexpr float kMaxArcHeight = 4.0f;

    Engine::Ref<Engine::MeshRenderer> mesh;
    Engine::Ref<Engine::RigidBody> rb;
    Turn turn = Turn::None;
    std::shared_ptr<ArmyInfo> armyInfo;  // the shooter's, kept alive with the projectile
    Engine::Ref<Engine::SceneObject> target;
    float hight = 0.0f;  // the arc's top above the destination
    float speed = 1.0f;  // arc seconds per second of frame time
    // The match its hits are reported to, handed on by the shooter.
    Engine::Ref<IMatch> match;

    void SetInfo(Turn _turn, std::shared_ptr<ArmyInfo> _armyInfo);
    void SetInfoEnemy(Engine::SceneObject& _target, const glm::vec3& deltaPos);
    void Push(const glm::vec2& force);

    void OnStart() override;
    void OnUpdate() override;
    void OnTriggerContact(Engine::Collider& other) override;

    bool Steered() const { return steered_; }
    const glm::vec3& Destination() const { return dest; }

protected:
    Bullet() = default;
    Bullet(const Bullet&) = default;

private:
    float gravity = kSteeredGravity;
    glm::vec3 position{0.0f};
    glm::vec3 dest{0.0f};
    glm::vec3 velocity{0.0f};
    std::shared_ptr<ShotHitEvent> shotHitEvent;
    bool hasInfo_ = false;
    bool hit_ = false;  // an opposing contact has been resolved
    // Steered once launched: the arc needs only its destination, so a target destroyed in
    // flight does not stop it.
    bool steered_ = false;
};

class Egg : public Engine::Cloneable<Egg, Bullet> {};
class Stone : public Engine::Cloneable<Stone, Bullet> {};
