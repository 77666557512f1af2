#pragma once
// FPUniversalDespawner: returns its own scene object to its pool (targetPoolID) — after
// `delay` seconds of game time when despawnDelayed, otherwise once its sound source or particle
// effect (on the object or its children) has finished, checked once a second.
//
// On its first frame it starts the delay, or finds the sound source / particle effect to watch.
// Each time the object is taken out of a pool again it restarts the delay and the watch (and,
// with resetParticleSystem, replays the effect); when returned it stops them (and clears the
// effect). It answers both the Interface notification and the "OnFastDestroy" /
// "OnFastInstantiate" messages, so it works with pools of either kind.
//
// The return stops the component's own routines, including the one doing the return: the
// engine only marks a routine that stops itself, and it ends after the return completes.

#include <cstdint>

#include "core/pool/i_fast_pool_item.h"
#include "engine/effects/particle_system.h"
#include "engine/effects/sound_source.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace Corvane::Core::Runtime::Pool {

class FPUniversalDespawner : public Engine::Cloneable<FPUniversalDespawner>, public IFastPoolItem {
public:
    FPUniversalDespawner();
    FPUniversalDespawner(const FPUniversalDespawner& other);

    // Designer values.
    std::int32_t targetPoolID = 0;
    bool despawnDelayed = false;
    float delay = 0.0f;  // seconds of game time
    bool despawnOnParticlesDead = false;
    bool resetParticleSystem = false;
    bool despawnOnAudioSourceStop = false;

    std::int32_t TargetPoolID() const { return targetPoolID; }
    void SetTargetPoolID(std::int32_t id) { targetPoolID = id; }
    bool DespawnDelayed() const { return despawnDelayed; }
    float Delay() const { return delay; }
    bool DespawnOnParticlesDead() const { return despawnOnParticlesDead; }
    bool ResetParticleSystem() const { return resetParticleSystem; }
    bool DespawnOnAudioSourceStop() const { return despawnOnAudioSourceStop; }

    void OnStart() override;
    void OnFastInstantiate() override;
    void OnFastDestroy() override;

    Engine::Routine Despawn(float despawn_delay);
    Engine::Routine CheckAlive();

private:
    bool needCheck = false;
    Engine::Ref<Engine::SoundSource> aSource;
    Engine::Ref<Engine::ParticleSystem> pSystem;
};

}  // namespace Corvane::Core::Runtime::Pool
