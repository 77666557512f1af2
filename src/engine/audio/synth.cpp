/*
 * Renders notes back to back into one mono clip, sample by sample. A running phase drives the
 * wave, noise is blended in, and an envelope of attack, decay and tail scales the result. The
 * phase restarts with each note, while the noise state runs on through the whole clip.
 */
#include "engine/audio/synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace Engine {

namespace {

float WaveAt(Wave wave, double phase) {  // phase in cycles, 0..1
    switch (wave) {
        case Wave::Sine:
            return static_cast<float>(std::sin(2.0 * std::numbers::pi * phase));
        case Wave::Square:
            return phase < 0.5 ? 1.0f : -1.0f;
        case Wave::Triangle:
            return static_cast<float>(phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase);
        case Wave::Saw:
            return static_cast<float>(2.0 * phase - 1.0);
    }
    return 0.0f;
}

}  // namespace

SoundClip Synthesize(const std::vector<SynthNote>& notes) {
    SoundClip clip;
    std::uint32_t noiseState = 0x9e3779b9u;  // a fixed seed: the same effect every start
    const double rate = SoundClip::kSampleRate;
    for (const SynthNote& n : notes) {
        // A negative length counts as 0 and adds no samples; 0.1 s gives 4410.
        const auto count = static_cast<std::size_t>(std::max(0.0f, n.seconds) * rate);
        // The floor of 1 Hz keeps the ratio hi / lo finite and above zero.
        const double lo = std::max(1.0f, n.startHz), hi = std::max(1.0f, n.endHz);
        double phase = 0.0;
        for (std::size_t i = 0; i < count; ++i) {
            const double t = static_cast<double>(i) / rate;
            const double along = count > 1 ? static_cast<double>(i) / (count - 1) : 0.0;
            // Equal time steps multiply the pitch equally: a glide from 220 to 880 Hz passes 440
            // halfway.
            const double hz = lo * std::pow(hi / lo, along);
            // Adding up the phase keeps the wave unbroken while the pitch changes.
            phase = std::fmod(phase + hz / rate, 1.0);
            noiseState = noiseState * 1664525u + 1013904223u;
            // The upper 24 bits, scaled to -1 up to just below 1.
            const float white = static_cast<float>(noiseState >> 8) / 8388608.0f - 1.0f;
            const float tone = WaveAt(n.wave, phase);
            const float mixed = tone * (1.0f - n.noise) + white * n.noise;
            const double rise = n.attack > 0 ? std::min(1.0, t / n.attack) : 1.0;
            // The last few milliseconds fade to silence so notes join without a click.
            const double tail = std::min(1.0, static_cast<double>(count - 1 - i) / (0.004 * rate));
            const double envelope = rise * std::exp(-n.decay * t) * tail;
            clip.samples.push_back(static_cast<float>(mixed * envelope * n.volume));
        }
    }
    return clip;
}

}  // namespace Engine
