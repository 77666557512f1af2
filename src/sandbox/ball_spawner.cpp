/*
 * Clones the ball template, parents the copy to the spawner, then places it.
 */
#include "sandbox/ball_spawner.h"

#include "engine/scene/lifecycle.h"

Engine::SceneObject* BallSpawner::SpawnBall(const glm::vec3& position) {
    const Engine::SceneObject* prefab = BallPrefab.Get();
    if (!prefab) return nullptr;
    Engine::SceneObject& ball = Engine::Instantiate(*prefab);
    ball.SetParent(&GetSceneObject(), true);
    // Set after parenting, so the parent change cannot displace it.
    ball.transform.SetPosition(position);
    return &ball;
}
