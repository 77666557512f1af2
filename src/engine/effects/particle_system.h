#pragma once
// ParticleSystem: a particle effect on a scene object. Headless it simulates no particles one
// by one; it keeps the effect's timeline, which is what gameplay asks about: an effect emits
// for `duration` seconds of game time after Play (for ever when `looping`), each particle
// lives `startLifetime` seconds, and the effect is alive while it emits or any particle lives.
// The renderer draws it from the same timeline.
//
// `withChildren` extends an operation to the particle systems on active objects below this one.
// Coming to life (enabling) plays it when `playOnAwake`; deactivation stops and clears it.

#include <vector>

#include "engine/scene/component.h"

namespace Engine {

class ParticleSystem : public Cloneable<ParticleSystem, Component> {
public:
    // Designer values.
    float duration = 5.0f;       // seconds of emission per play
    float startLifetime = 5.0f;  // seconds each particle lives
    bool looping = false;
    bool playOnAwake = true;

    // Starts (or restarts) emission now. Particles already out keep living.
    void Play(bool withChildren = true);
    // Ends emission now; particles already out live out their lifetime.
    void Stop(bool withChildren = true);
    // Removes every particle out now; emission, if running, goes on.
    void Clear(bool withChildren = true);

    bool IsPlaying() const;  // emitting (this system only)
    // Emitting, or any particle still alive.
    bool IsAlive(bool withChildren = true) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    bool IsAliveSelf() const;
    double EmitEnd() const;
    std::vector<ParticleSystem*> Targets(bool withChildren) const;

    bool played_ = false;
    bool stopped_ = false;
    double playTime_ = 0.0;    // game time emission began
    double stopTime_ = 0.0;    // game time emission ended early (when stopped_)
    double clearTime_ = -1.0;  // particles born up to this game time are gone
};

}  // namespace Engine
