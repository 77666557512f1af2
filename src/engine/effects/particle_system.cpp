#include "engine/effects/particle_system.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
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

namespace {
// A well-mixed 32-bit hash (the "lowbias32" finaliser) → [0, 1).
float Unit(std::uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return static_cast<float>(x >> 8) / 16777216.0f;
}
}  // namespace

void ParticleSystem::CyclesAlive(int& first, int& last) const {
    first = 0;
    last = -1;
    if (!played_ || emissionCount <= 0) return;
    const double now = Time::GameTime();
    if (!looping || duration <= 0.0f) {
        last = 0;
        return;
    }
    const double cycle = static_cast<double>(duration);
    const double life = static_cast<double>(std::max(startLifetime, 0.0f));
    first = std::max(0, static_cast<int>(std::floor((now - playTime_ - life) / cycle)));
    last = std::max(0, static_cast<int>(std::floor((now - playTime_) / cycle)));
    // A long-running loop draws its recent cycles only.
    first = std::max(first, last - 64);
}

bool ParticleSystem::ParticleAt(int cycle, int index, Particle& out) const {
    const double now = Time::GameTime();
    const double spacing =
        emissionCount > 1 ? static_cast<double>(std::max(duration, 0.0f)) / emissionCount : 0.0;
    const double born =
        playTime_ + static_cast<double>(cycle) * std::max(duration, 0.0f) + spacing * index;
    const double life = static_cast<double>(std::max(startLifetime, 0.0f));
    if (born > now + kTimeEpsilon || born > EmitEnd() + kTimeEpsilon || born <= clearTime_ ||
        life <= 0.0)
        return false;
    const double age = now - born;
    if (age >= life - kTimeEpsilon) return false;
    const auto seed = static_cast<std::uint32_t>(GetSceneObject().InstanceId()) * 9973u +
                      static_cast<std::uint32_t>(cycle) * 131u + static_cast<std::uint32_t>(index);
    const float angle = 6.2831853f * Unit(seed * 2u + 1u);
    const float speed = startSpeed * (0.35f + 0.65f * Unit(seed * 2u + 2u));
    const float a = static_cast<float>(age), t = static_cast<float>(age / life);
    const glm::vec3 origin = GetTransform().Position();
    out.position =
        origin + glm::vec3(std::cos(angle) * speed * a,
                           std::sin(angle) * speed * a - 0.5f * 9.81f * gravityModifier * a * a,
                           -0.9f);
    out.size = startSize + (endSize - startSize) * t;
    out.color = startColor + (endColor - startColor) * t;
    return true;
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
