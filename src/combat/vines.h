#pragma once
// Vines: a rope with hit points. Its rope actor (the Rope collider on this object) hangs from
// the object that attachment 0 targets and carries, through attachment 1, the plank below. A
// rope hit to 0 or below lets go of what it carries, putting a decoy with 70 % of its mass in
// its place; it stays hittable, and each further hit swaps in a new decoy for the current one.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "combat/i_health.h"
#include "data/raw_rope_data.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace Engine {
class RopeAttachment;
class SceneObject;
class TextLabel;
}  // namespace Engine

class ObjectPooler;

class Vines : public Engine::Cloneable<Vines>, public IHealth {
public:
    Engine::Ref<Engine::SceneObject> hpProcess;
    Engine::Ref<Engine::SceneObject> hpBar;
    Engine::Ref<Engine::TextLabel> hpTxt;
    Engine::Ref<Engine::SceneObject> position;  // the lower end point, where the plank is made
    Engine::Ref<Engine::SceneObject> obiTrans;  // carries the rope's attachments
    std::int32_t Hp = 0;
    std::vector<Engine::Ref<Engine::RopeAttachment>> obis;  // 0: top, 1: lower end
    // The spawner its decoy comes from (handed over by the formation builder).
    std::shared_ptr<const ObjectPooler> pooler;
    std::optional<RawRope> ropeData;

    void SetInfo(const RawRope& _ropeData);
    void SetObiTarget(std::int32_t id, Engine::SceneObject* target);
    void TakeDamage(std::int32_t damage) override;

private:
    void SetProcess();
    void Test();
    Engine::Routine IeTakeDamage(std::int32_t damage);
};
