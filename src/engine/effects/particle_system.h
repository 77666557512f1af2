#pragma once
// ParticleSystem: a particle effect on a scene object. Headless it simulates no particles one
// by one; it keeps the effect's timeline, which is what gameplay asks about: an effect emits
// for `duration` seconds of game time after Play (for ever when `looping`), each particle
// lives `startLifetime` seconds, and the effect is alive while it emits or any particle lives.
// The renderer draws it from the same timeline.
//
// `withChildren` extends an operation to the particle systems on active objects below this one.
// Coming to life (enabling) plays it when `playOnAwake`; deactivation stops and clears it.

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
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

    // Looks (the renderer's): `emissionCount` particles per play, born evenly over `duration`
    // (each cycle of it when looping), flying off in the x–y plane at up to `startSpeed`
    // world units per second and falling with `gravityModifier` × 9.81, a little in front of
    // the object so the body they burst from does not hide them.
    int emissionCount = 12;
    float startSpeed = 3.0f;
    float startSize = 0.25f;  // world units
    float endSize = 0.05f;
    glm::vec4 startColor{1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec4 endColor{1.0f, 1.0f, 1.0f, 0.0f};
    float gravityModifier = 0.5f;

    struct Particle {
        glm::vec3 position;
        float size;
        glm::vec4 color;
    };
    // Every particle out now, worked out from the timeline and the object's place alone: a
    // particle keeps no state, and its spread comes from the object's id, not the game's
    // random numbers (drawing never changes a match).
    template <class F>
    void ForEachParticle(F f) const {
        int first = 0, last = -1;
        CyclesAlive(first, last);
        Particle p;
        for (int cycle = first; cycle <= last; ++cycle)
            for (int k = 0; k < emissionCount; ++k)
                if (ParticleAt(cycle, k, p)) f(p);
    }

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
    void CyclesAlive(int& first, int& last) const;
    bool ParticleAt(int cycle, int index, Particle& out) const;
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
