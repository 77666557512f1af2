#pragma once
// FakeShepre: the decoy weight, an invisible sphere with a rigid body that takes the place of
// a unit or plank at a rope end when that unit or plank comes loose, so the rope keeps hanging
// under a load. Decoys are root objects: the next level load removes them, not the clearing
// of the side containers.

#include <optional>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace Engine {
class MeshRenderer;
class RigidBody;
class RopeAttachment;
class SceneObject;
}  // namespace Engine

class FakeShepre : public Engine::Cloneable<FakeShepre> {
public:
    Engine::Ref<Engine::MeshRenderer> mesh;
    Engine::Ref<Engine::RigidBody> rigid;
};

class ObjectPooler;

namespace Decoy {

// The mass of the rigid body on `holder` (or above it) × 70 / 100; nothing when it has none.
std::optional<float> SeventyPercentOf(const Engine::SceneObject& holder);

// What every let-go does: a decoy is spawned at `where` (a root object), given `mass` when
// one is given (else it keeps its template's), hidden, and the attachment is switched off,
// cleared, switched on and pointed at it. Returns the decoy, or nullptr when there is no
// spawner or decoy template.
FakeShepre* HangInPlace(const ObjectPooler* pooler, Engine::RopeAttachment& attachment,
                        const Engine::SceneObject& where, std::optional<float> mass);

}  // namespace Decoy
