#pragma once
// Bar: a plank with hit points, hung by its middle from the rope above and holding something
// at each end point ("posLeft", "posRight": a unit on the end's attachment 1, or a further
// rope hung from the end itself). A plank hit to 0 or below is let go by its rope, which then
// holds a decoy made at the rope's top; the decoy's mass depends on where that top is (see
// DestroyBar). It stays hittable, and each further hit swaps in a new decoy.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "combat/i_health.h"
#include "data/raw_bar_data.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace Engine {
class MeshRenderer;
class RigidBody;
class RopeAttachment;
class SceneObject;
class TextLabel;
}  // namespace Engine
class ObjectPooler;
class ShakeTransformS;

class Bar : public Engine::Cloneable<Bar>, public IHealth {
public:
    using Attachments = std::vector<Engine::Ref<Engine::RopeAttachment>>;

    Attachments obiLefts;
    Attachments obiRights;
    Attachments obiParent;  // the carrying rope's: 0 its top, 1 the end holding this plank
    Engine::Ref<Engine::SceneObject> posLeft;
    Engine::Ref<Engine::SceneObject> posRight;
    Engine::Ref<Engine::SceneObject> hpBar;
    Engine::Ref<Engine::TextLabel> hpTxt;
    Engine::Ref<Engine::SceneObject> hpProcess;
    Engine::Ref<Engine::MeshRenderer> meshLeft;
    Engine::Ref<Engine::MeshRenderer> meshRight;
    std::int32_t Hp = 0;
    Engine::Ref<ShakeTransformS> shakeTrans;
    // The spawner its decoys and splinters come from (handed over by the formation builder).
    std::shared_ptr<const ObjectPooler> pooler;

    void SetInfo(const RawBar& _barData, const Attachments& _obiParent);
    void TakeDamage(std::int32_t damage) override;
    void DestroyBar();
    void AddForce();

    Engine::RigidBody* Rigid() const;

private:
    void SetProcess();
    Engine::Routine IeTakeDamage(std::int32_t damage);
    void Test();

    std::optional<RawBar> barData;
    Engine::Ref<Engine::RigidBody> rigid;
};
