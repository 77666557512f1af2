#include "engine/effects/sound_source.h"

#include <cmath>

#include "engine/audio/audio.h"
#include "engine/time/time.h"

namespace Engine {

namespace {
constexpr double kTimeEpsilon = 1e-9;  // the engine's time tolerance (see routine waits)
}

void SoundSource::Play() {
    if (!(clipLength > 0.0f)) return;  // nothing to play
    playing_ = true;
    startTime_ = Time::UnscaledTime();
    Audio::Play(clip, volume);  // heard when a clip of that name is registered
}

void SoundSource::Stop() {
    playing_ = false;
}

bool SoundSource::IsPlaying() const {
    if (!playing_) return false;
    if (loop) return true;
    return Time::UnscaledTime() - startTime_ < static_cast<double>(clipLength) - kTimeEpsilon;
}

float SoundSource::PlaybackTime() const {
    if (!IsPlaying()) return 0.0f;
    const double t = Time::UnscaledTime() - startTime_;
    return static_cast<float>(loop ? std::fmod(t, static_cast<double>(clipLength)) : t);
}

void SoundSource::OnEnable() {
    if (playOnAwake) Play();
}

void SoundSource::OnDisable() {
    playing_ = false;
}

}  // namespace Engine
