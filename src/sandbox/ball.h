#pragma once
// Ball: the thrown ball of the throwing sandbox. Its body and collider are found on its own
// object on the first frame (or at the first call that needs them, whichever comes first).

#include <glm/vec2.hpp>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace Engine {
class Collider;
class RigidBody;
}  // namespace Engine

class Ball : public Engine::Cloneable<Ball> {
public:
    void OnStart() override;

    // The impulse (force.x, force.y, 0).
    void Push(const glm::vec2& force);
    // Dynamic: gravity and pushes move it.
    void ActivateRb();
    // At rest and kinematic: only code moves it.
    void DesactivateRb();

    Engine::RigidBody* Rb();

private:
    void Find();

    Engine::Ref<Engine::RigidBody> rb;
    Engine::Ref<Engine::Collider> col;
};
