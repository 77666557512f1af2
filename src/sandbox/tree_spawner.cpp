/*
 * Clones the template, parents the copy to this object, and sets its position last, after the
 * parenting.
 */
#include "sandbox/tree_spawner.h"

#include "engine/scene/lifecycle.h"

void TreeSpawner::SpawnTree(const glm::vec3& position) {
    const Engine::SceneObject* prefab = TreePrefab.Get();
    if (!prefab) return;
    Engine::SceneObject& tree = Engine::Instantiate(*prefab);
    tree.SetParent(&GetSceneObject(), true);
    tree.transform.SetPosition(position);
}
