#include "engine/effects/particle_system.h"

#include <algorithm>
#include <limits>

#include "engine/scene/scene_object.h"
#include "engine/time/time.h"

namespace Engine {

namespace {
// The engine's time tolerance: a duration of t is over once t - 1e-9 has passed, so timelines
// land on whole frames however the frame times round.
constexpr double kTimeEpsilon = 1e-9;
}  // namespace

std::vector<ParticleSystem*> ParticleSystem::Targets(bool withChildren) const {
    // Systems on inactive objects below are out of play; on an inactive object itself the
    // call still reaches this system.
    const SceneObject& o = GetSceneObject();
    if (withChildren && o.ActiveInHierarchy()) return o.GetComponentsInChildren<ParticleSystem>();
    return {const_cast<ParticleSystem*>(this)};
}

void ParticleSystem::Play(bool withChildren) {
    const double now = Time::GameTime();
    for (ParticleSystem* p : Targets(withChildren)) {
        p->played_ = true;
        p->stopped_ = false;
        p->playTime_ = now;
    }
}

void ParticleSystem::Stop(bool withChildren) {
    const double now = Time::GameTime();
    for (ParticleSystem* p : Targets(withChildren)) {
        if (!p->IsPlaying()) continue;
        p->stopped_ = true;
        p->stopTime_ = now;
    }
}

void ParticleSystem::Clear(bool withChildren) {
    const double now = Time::GameTime();
    for (ParticleSystem* p : Targets(withChildren)) p->clearTime_ = now;
}

double ParticleSystem::EmitEnd() const {
    if (stopped_) return stopTime_;
    if (looping) return std::numeric_limits<double>::infinity();
    return playTime_ + static_cast<double>(std::max(duration, 0.0f));
}

bool ParticleSystem::IsPlaying() const {
    return played_ && Time::GameTime() < EmitEnd() - kTimeEpsilon;
}

bool ParticleSystem::IsAliveSelf() const {
    if (!played_) return false;
    const double now = Time::GameTime();
    const double emitEnd = EmitEnd();
    if (now < emitEnd - kTimeEpsilon) return true;
    // Emission is over: particles were born over (the later of the start and the last clear,
    // emitEnd]; the youngest, born at emitEnd, lives startLifetime more.
    const double firstBorn = std::max(playTime_, clearTime_);
    return emitEnd > firstBorn &&
           now < emitEnd + static_cast<double>(std::max(startLifetime, 0.0f)) - kTimeEpsilon;
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    for (const ParticleSystem* p : Targets(withChildren))
        if (p->IsAliveSelf()) return true;
    return false;
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
    // A deactivated effect is gone, not paused: it starts afresh when it comes back.
    played_ = false;
    stopped_ = false;
    clearTime_ = -1.0;
}

}  // namespace Engine
