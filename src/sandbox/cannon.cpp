/*
 * Poses the cannon by writing to its child objects' transforms. SetScale sets a target that
 * OnUpdate eases towards each frame, while rotation and shake are applied at once. Missing parts
 * are skipped.
 */
#include "sandbox/cannon.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/anim/animator.h"
#include "engine/effects/particle_system.h"
#include "engine/time/time.h"

void Cannon::OnStart() {
    ResetRotate();
}

void Cannon::OnUpdate() {
    // Closes a share of the remaining gap: at 0.02 s a frame that is 6%, so 1.0 heading for 1.5
    // becomes 1.03.
    cannonScale =
        cannonScale + (cannonTargetScale - cannonScale) * Engine::Time::DeltaTime() * 3.0f;
    ApplyScale();
}

void Cannon::ResetRotate() {
    // Bounds 10 and 80 become -80 and -10. Taking max and min keeps low below high even if the two
    // fields are swapped, as std::clamp requires.
    const float low = -std::max(MinRotate, MaxRotate);
    const float high = -std::min(MinRotate, MaxRotate);
    ShootAngle = std::clamp(0.0f, low, high);
    if (CannonRotate)
        CannonRotate->transform.SetLocalRotation(
            glm::angleAxis(glm::radians(ShootAngle), glm::vec3(1.0f, 0.0f, 0.0f)));
}

void Cannon::ResetState() {
    if (Engine::Animator* animator = GetSceneObject().GetComponent<Engine::Animator>()) {
        animator->SetBool("AIM", true);
        animator->SetBool("GAME_OVER", false);
    }
    ShootForceRatio = 0.0f;
    ResetRotate();
    // Without force the barrel eases back to normal size instead of snapping.
    SetScale(1.0f, false);
}

void Cannon::SetScale(float scale, bool force) {
    if (force) cannonScale = scale;
    cannonTargetScale = scale;
    ApplyScale();
}

void Cannon::ApplyScale() {
    if (CannonScale) CannonScale->transform.SetLocalScale(glm::vec3(cannonScale));
}

void Cannon::PlayExplosiveParticle() {
    Engine::ParticleSystem* effect = ExplosionParticle.Get();
    if (!effect) return;
    effect->GetSceneObject().SetActive(true);
    effect->Play(true);
}

void Cannon::SetShake(float amount, float speed) {
    if (!CannonScale) return;
    glm::vec3 p = CannonScale->transform.LocalPosition();
    // Only x is replaced, swinging between -amount and amount around 0, so an amount of 0 centres
    // the barrel again.
    p.x = std::sin(static_cast<float>(Engine::Time::GameTime()) * speed) * amount;
    CannonScale->transform.SetLocalPosition(p);
}

glm::vec3 Cannon::GetRoofPosition() const {
    return Roof ? Roof->transform.Position() : glm::vec3(0.0f);
}
