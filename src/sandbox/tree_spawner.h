#pragma once
// TreeSpawner: places copies of a tree template under itself.

#include <glm/vec3.hpp>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"

// The surface a designer picked for the trees. Nothing reads it yet.
struct PhysicMaterial {
    float friction = 0.6f;
    float bounciness = 0.0f;
};

class TreeSpawner : public Engine::Cloneable<TreeSpawner> {
public:
    Engine::Ref<Engine::SceneObject> TreePrefab;  // an object template
    PhysicMaterial TreePhysicMaterial;

    // A new tree at `position` (world); nothing without a template.
    void SpawnTree(const glm::vec3& position);
};
