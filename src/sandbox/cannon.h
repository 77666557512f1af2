#pragma once
// Cannon: the cannon prototype's barrel — aimed, scaled and shaken by code, with a muzzle its
// trajectory line (Projectile) starts from. The controller that would charge and fire it is not
// part of the game; several tuning values are kept for it and read by nothing here.

#include <glm/vec3.hpp>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"

namespace Engine {
class ParticleSystem;
}

class Cannon : public Engine::Cloneable<Cannon> {
public:
    Engine::Ref<Engine::SceneObject> CannonRotate;    // turns to aim
    Engine::Ref<Engine::SceneObject> CannonScale;     // scaled and shaken
    Engine::Ref<Engine::SceneObject> BulletPosition;  // the muzzle: a shot's start and direction
    Engine::Ref<Engine::SceneObject> Roof;
    float MinForce = 10.0f;   // force at charge 0
    float MaxForce = 50.0f;   // force at charge 1
    float MinRotate = 10.0f;  // degrees
    float MaxRotate = 80.0f;  // degrees
    float RotateSpeed = 20.0f;
    float ShootAngle = 0.0f;       // degrees
    float ShootForceRatio = 0.0f;  // charge, 0 to 1
    float ShootForceSpeed = 0.4f;
    float MaxChargeScale = 1.5f;
    float MaxShakeAmount = 0.015f;
    float MaxShakeSpeed = 40.0f;
    Engine::Ref<Engine::ParticleSystem> ExplosionParticle;

    void OnStart() override;
    void OnUpdate() override;

    // Aims at the rest angle: 0 clamped into the mirrored rotation bounds, so −10° by default.
    void ResetRotate();
    void ResetState();
    void SetScale(float scale, bool force);
    void PlayExplosiveParticle();
    float GetCannonScale() const { return cannonScale; }
    void SetShake(float amount, float speed);
    glm::vec3 GetRoofPosition() const;

private:
    void ApplyScale();

    float cannonScale = 1.0f;
    float cannonTargetScale = 1.0f;
};
