#pragma once
// BallSpawner: places copies of a ball template under itself.

#include <glm/vec3.hpp>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"

class BallSpawner : public Engine::Cloneable<BallSpawner> {
public:
    Engine::Ref<Engine::SceneObject> BallPrefab;  // an object template

    // The new ball at `position` (world), or nullptr without a template.
    Engine::SceneObject* SpawnBall(const glm::vec3& position);
};
