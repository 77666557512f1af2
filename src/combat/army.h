#pragma once
// Army: a unit — one monster hanging on a short rope below a plank end point. It keeps its
// stats and hit points, shows them on its bar, takes hits, lets go of its rope when its hit
// points run out (and then falls until the kill plane calls OnDie), and reacts to the
// opponent's misses and to the end of the match. The kinds are subclasses that differ only in
// their templates and stat tables (army_kinds.h).

#include <cstdint>
#include <memory>

#include "combat/i_health.h"
#include "data/army_info.h"
#include "data/types.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace Engine {
class Animator;
class CapsuleCollider;
class RigidBody;
class RopeAttachment;
class SceneObject;
class TextLabel;
}  // namespace Engine
class ArmyDieEvent;
class GameConfiguration;
class ObjectPooler;
class EndGameEvent;
class MissedShotEvent;
class ShakeTransformS;

class Army : public Engine::Behaviour, public IHealth {
public:
    Engine::Ref<Engine::SceneObject> posShot;
    Engine::Ref<Engine::CapsuleCollider> collider;
    Engine::Ref<Engine::RigidBody> rigid;
    ArmyType armyType = ArmyType::None;
    Engine::Ref<Engine::Animator> anim;
    Engine::Ref<Engine::SceneObject> mesh;
    Engine::Ref<Engine::SceneObject> hpBar;
    Engine::Ref<Engine::TextLabel> hpTxt;
    Engine::Ref<Engine::SceneObject> hpProcess;
    std::shared_ptr<ArmyInfo> armyInfo;  // shared with this unit's projectiles
    // Handed over by the formation builder: the spawner its decoy comes from, and the blend
    // values its laugh and cheer are drawn from.
    std::shared_ptr<const ObjectPooler> pooler;
    std::shared_ptr<const GameConfiguration> gameConfig;
    TeamType team = TeamType::None;
    std::int32_t Id = 0;
    Engine::Ref<Engine::RopeAttachment> obiParent;
    std::int32_t Hp = 0;
    Engine::Ref<ShakeTransformS> shakeTrans;

    void TakeDamage(std::int32_t damage) final;
    virtual void SetInfo(std::shared_ptr<ArmyInfo> _armyInfo, TeamType _team);
    virtual void Attack();
    virtual void OnDie();

    void Drop();
    void AddForce();

    // The kind this unit's class stands for (army_kinds.h); None for a class of no kind.
    virtual ArmyType ClassKind() const { return ArmyType::None; }

    void OnStart() override;
    void OnDestroy() override;

    // The death event this unit raises (made by SetInfo; null before).
    const ArmyDieEvent* DieEvent() const { return armyDieEvent.get(); }

protected:
    Army() = default;
    Army(const Army&) = default;

private:
    void SetProcess();
    Engine::Routine IeTakeDamage(std::int32_t damage);
    void MissedShotEventCallback(const MissedShotEvent& e);
    void EndGameCallback(const EndGameEvent& e);
    float Round(float& value);
    void Damage();

    std::shared_ptr<ArmyDieEvent> armyDieEvent;
    bool subscribed_ = false;
};
