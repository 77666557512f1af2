#pragma once
// SoundSource: plays one sound clip from a scene object (through Audio, by the clip's name).
// Headless nothing is heard; the source
// keeps the clip's timeline, which is what gameplay asks about: after Play it is playing for
// `clipLength` seconds (for ever when `loop`), then stops by itself. Sound runs on real time,
// like the mixer: a time scale of 0 (a paused game) does not stretch a clip.
//
// Enabling plays it when `playOnAwake`; disabling or deactivating stops it.

#include <string>

#include "engine/scene/component.h"

namespace Engine {

class SoundSource : public Cloneable<SoundSource> {
public:
    // Designer values.
    std::string clip;         // name of the sound asset the mixer plays
    float clipLength = 0.0f;  // seconds; 0 means no clip: Play does nothing
    bool loop = false;
    bool playOnAwake = true;
    float volume = 1.0f;

    void Play();
    void Stop();
    bool IsPlaying() const;
    // Seconds into the clip, 0 when not playing.
    float PlaybackTime() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    bool playing_ = false;
    double startTime_ = 0.0;  // unscaled time at Play
};

}  // namespace Engine
