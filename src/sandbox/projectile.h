#pragma once
// Projectile: the cannon's trajectory line. Every frame it predicts, step by step as the physics
// integrates a body with linear drag, where a ball fired from the muzzle with the cannon's
// current force would fly, and hands the points to the line renderer beside it.
//
// The prediction's step is the fixed physics step divided by the solver's default velocity
// iteration count (Physics::DefaultSolverVelocityIterations: 1 for our integration), under the
// physics gravity, with the mass and drag of the Ball's body and its sphere's radius (a unit
// point mass without a Ball).

#include <glm/vec3.hpp>
#include <vector>

#include "engine/scene/cached_component.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"

class Cannon;
namespace Engine {
class LineRenderer;
class RigidBody;
class SphereCollider;
}  // namespace Engine

class Projectile : public Engine::Cloneable<Projectile> {
public:
    // CalcTreePosition gives up after this many steps: a ball that never comes down (gravity
    // pointing up, say) would otherwise be followed for ever.
    static constexpr int kMaxFallSteps = 10000;

    Engine::Ref<Engine::SceneObject> Ball;
    int numOfTrajectoryPoints = 50;

    void OnStart() override;
    void OnUpdate() override;

    void UpdateTrajectoryPoints(const glm::vec3& startPosition, const glm::vec3& forceVec);
    // Where the ball comes down to the roof's height, relative to roofPosOfZero.
    glm::vec3 CalcTreePosition(const glm::vec3& startPosition, const glm::vec3& forceVec,
                               const glm::vec3& roofPosOfZero) const;

    const std::vector<glm::vec3>& TrajectoryPoints() const { return trajectoryPoints; }

private:
    struct BodyValues {
        float mass = 1.0f;
        float drag = 0.0f;
        float radius = 0.0f;
    };
    BodyValues Body() const;

    std::vector<glm::vec3> trajectoryPoints;
    Engine::Ref<Engine::SceneObject> throwObject;
    // Looked at every frame.
    Engine::CachedComponent<Cannon> cannon_;
    Engine::CachedComponent<Engine::LineRenderer> line_;
    Engine::CachedComponent<Engine::RigidBody> ballBody_;
    Engine::CachedComponent<Engine::SphereCollider> ballSphere_;
};
