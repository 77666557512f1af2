/*
 * Ends each use of a pooled object by running one of two routines: Despawn, which waits and then
 * hands the object to its pool, or CheckAlive, which polls the watched effects and starts Despawn
 * with no delay. OnStart picks the routine and caches what OnFastInstantiate needs to start it
 * again on later uses.
 */
#include "core/pool/fp_universal_despawner.h"

#include <string>

#include "core/pool/fast_pool_manager.h"
#include "core/utils/wait_utils.h"
#include "engine/log/log.h"
#include "engine/routine/waits.h"
#include "engine/scene/scene_object.h"

namespace Corvane::Core::Runtime::Pool {

FPUniversalDespawner::FPUniversalDespawner() {
    RegisterMessage("OnFastDestroy", &FPUniversalDespawner::OnFastDestroy);
    RegisterMessage("OnFastInstantiate", &FPUniversalDespawner::OnFastInstantiate);
}

// The handlers registered by the constructor come along with the base's copy.
FPUniversalDespawner::FPUniversalDespawner(const FPUniversalDespawner& other) = default;

void FPUniversalDespawner::OnStart() {
    // The delay takes precedence: returning here leaves needCheck false and both references unset,
    // so later uses do not watch the effects either.
    if (despawnDelayed) {
        StartRoutine(Despawn(delay));
        return;
    }
    if (despawnOnAudioSourceStop) {
        aSource = GetSceneObject().GetComponentInChildren<Engine::SoundSource>();
        needCheck = true;
    }
    if (despawnOnParticlesDead) {
        pSystem = GetSceneObject().GetComponentInChildren<Engine::ParticleSystem>();
        needCheck = true;
    }
    if (needCheck) StartRoutine(CheckAlive());
}

void FPUniversalDespawner::OnFastInstantiate() {
    if (despawnDelayed) StartRoutine(Despawn(delay));
    if (needCheck) StartRoutine(CheckAlive());
    if (despawnOnParticlesDead && resetParticleSystem && pSystem) pSystem->Play(true);
}

void FPUniversalDespawner::OnFastDestroy() {
    // A wait left over from this use would otherwise return the object in the middle of its next
    // one.
    StopAllRoutines();
    if (despawnOnParticlesDead && resetParticleSystem && pSystem) pSystem->Clear(true);
}

Engine::Routine FPUniversalDespawner::Despawn(float despawn_delay) {
    co_await Engine::WaitForSeconds(despawn_delay);
    StopAllRoutines();  // this one included: it is only marked and ends below
    if (!FastPoolManager::Instance()) {
        Engine::Log::Error(
            "FastPoolManager is not present in the scene or being disabled! AutoDespawn will not "
            "working on GameObject " +
            GetSceneObject().name);
        co_return;
    }
    Engine::SceneObject& self = GetSceneObject();
    // Passing false does not prevent creation: if targetPoolID is not registered, a pool is made
    // with this object as its template.
    if (auto pool = FastPoolManager::GetPool(targetPoolID, &self, false)) pool->FastDestroy(&self);
}

Engine::Routine FPUniversalDespawner::CheckAlive() {
    for (;;) {
        // Waiting comes before checking, so a sound that stops 0.2 s after one check is noticed
        // about 0.8 s later.
        co_await Utils::WaitUtils::Wait1Sec;
        if (despawnOnAudioSourceStop && aSource && !aSource->IsPlaying()) {
            StartRoutine(Despawn(0.0f));
            // Leaving at once means a single Despawn is started even if the particles have ended
            // too.
            co_return;
        }
        if (despawnOnParticlesDead && pSystem && !pSystem->IsAlive(true)) {
            StartRoutine(Despawn(0.0f));
            co_return;
        }
    }
}

}  // namespace Corvane::Core::Runtime::Pool
