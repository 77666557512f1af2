/*
 * Simulates a ball's flight in small fixed steps. OnStart sizes the point array once; each
 * OnUpdate turns the cannon's force ratio into a force along the muzzle's forward axis, refills
 * the array and gives it to the line. CalcTreePosition repeats the same step formula without
 * storing points, so a change to one formula has to be made in the other for line and landing
 * place to agree.
 */
#include "sandbox/projectile.h"

#include <algorithm>

#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/line_renderer.h"
#include "sandbox/cannon.h"

namespace {
float StepSeconds() {
    return Engine::Physics::FixedDeltaTime() /
           static_cast<float>(Engine::Physics::DefaultSolverVelocityIterations());
}
}  // namespace

void Projectile::OnStart() {
    trajectoryPoints.assign(static_cast<std::size_t>(std::max(numOfTrajectoryPoints, 0)),
                            glm::vec3(0.0f));
}

void Projectile::OnUpdate() {
    const Cannon* cannon = cannon_.On(GetSceneObject());
    if (!cannon) return;
    const float force =
        cannon->MinForce + (cannon->MaxForce - cannon->MinForce) * cannon->ShootForceRatio;
    // Without a muzzle the points keep their last values, zeros at first, and the line still
    // receives them.
    if (const Engine::SceneObject* muzzle = cannon->BulletPosition.Get())
        UpdateTrajectoryPoints(muzzle->transform.Position(), muzzle->transform.Forward() * force);
    if (auto* line = line_.On(GetSceneObject())) {
        line->enabled = true;
        line->SetPositions(trajectoryPoints);
    }
}

Projectile::BodyValues Projectile::Body() const {
    BodyValues values;
    const Engine::SceneObject* ball = Ball.Get();
    if (!ball) return values;
    if (const auto* rb = ballBody_.On(*ball)) {
        values.mass = std::max(rb->mass, 1e-6f);  // the body's own floor
        values.drag = rb->drag;
    }
    if (const auto* sphere = ballSphere_.On(*ball)) values.radius = sphere->radius;
    return values;
}

void Projectile::UpdateTrajectoryPoints(const glm::vec3& startPosition, const glm::vec3& forceVec) {
    // The array made on the first frame bounds the points: a count changed later cannot
    // write past it.
    const std::size_t count = std::min(
        trajectoryPoints.size(), static_cast<std::size_t>(std::max(numOfTrajectoryPoints, 0)));
    if (count == 0) return;
    trajectoryPoints[0] = startPosition;
    if (count < 2) return;
    const BodyValues body = Body();
    const float dt = StepSeconds();
    const glm::vec3 g = Engine::Physics::Gravity();
    // s is the move per step, not a velocity: the force acts as an impulse, so force over mass is
    // the starting velocity. Force 20, mass 2 and dt 0.02 give 0.2 units.
    glm::vec3 s = dt * forceVec / body.mass;
    glm::vec3 p = startPosition;
    for (std::size_t i = 1; i < count; ++i) {
        s = (s + dt * dt * g) * (1.0f - dt * body.drag);
        p += s;
        trajectoryPoints[i] = p;
    }
}

glm::vec3 Projectile::CalcTreePosition(const glm::vec3& startPosition, const glm::vec3& forceVec,
                                       const glm::vec3& roofPosOfZero) const {
    const BodyValues body = Body();
    const float dt = StepSeconds();
    const glm::vec3 g = Engine::Physics::Gravity();
    // A ball resting on the roof has its centre one radius above it. A start at or below this
    // height takes no step, and the last step may end slightly under it.
    const float limit = body.radius + roofPosOfZero.y;
    glm::vec3 s = dt * forceVec / body.mass;
    glm::vec3 p = startPosition;
    for (int step = 0; p.y > limit && step < kMaxFallSteps; ++step) {
        s = (s + dt * dt * g) * (1.0f - dt * body.drag);
        p += s;
    }
    return p - roofPosOfZero;
}
