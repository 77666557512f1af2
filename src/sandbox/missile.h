#pragma once
// Missile: the missile prototype. Once the key T goes down it flies, on the same ballistic arc
// as the enemy's steered projectiles, toward where its target stood on its first frame — and
// on past it, for ever: nothing ever stops it.

#include <glm/vec3.hpp>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"

class Missile : public Engine::Cloneable<Missile> {
public:
    Engine::Ref<Engine::SceneObject> target;
    float hight = 16.0f;  // the arc's top above the target; 0 or less flies a flat-topped arc
    float speed = 1.0f;   // arc seconds per second of game time

    void OnStart() override;
    void OnUpdate() override;

    bool IsMoving() const { return isMOve; }
    float FlownTime() const { return time; }
    glm::vec3 Velocity() const { return velocity; }
    glm::vec3 Destination() const { return dest; }

private:
    float gravity = -10.0f;
    glm::vec3 position{0.0f};
    glm::vec3 dest{0.0f};
    glm::vec3 velocity{0.0f};
    float time = 0.0f;
    bool isMOve = false;
};
