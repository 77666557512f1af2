#pragma once
// A small synthesizer for the game's sound effects, so no audio files ship: each effect is a
// sequence of notes, every note a wave gliding from one pitch to another under a short
// attack and an exponential decay, optionally mixed with noise.

#include <vector>

#include "engine/audio/sound_clip.h"

namespace Engine {

enum class Wave { Sine, Square, Triangle, Saw };

struct SynthNote {
    float seconds = 0.1f;
    float startHz = 440.0f;
    float endHz = 440.0f;  // the pitch glides there over the note (exponentially)
    Wave wave = Wave::Sine;
    float noise = 0.0f;     // 0: pure wave, 1: pure noise
    float attack = 0.005f;  // seconds to full volume
    float decay = 6.0f;     // how fast it fades, per second (0: it holds)
    float volume = 0.6f;
};

// The notes one after another. Deterministic: the same notes give the same samples.
SoundClip Synthesize(const std::vector<SynthNote>& notes);

}  // namespace Engine
