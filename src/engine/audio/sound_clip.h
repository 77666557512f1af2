#pragma once
// SoundClip: a short mono sound held in memory, samples in -1..1.

#include <vector>

namespace Engine {

struct SoundClip {
    static constexpr int kSampleRate = 44100;  // samples per second
    std::vector<float> samples;

    float Seconds() const { return static_cast<float>(samples.size()) / kSampleRate; }
};

}  // namespace Engine
