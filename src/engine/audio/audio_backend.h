#pragma once
// AudioBackend: where played clips go — the sound card (sdl_audio_backend.h) or nowhere
// (SilentAudioBackend, which remembers what it was asked to play, for tests and headless runs).

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/sound_clip.h"

namespace Engine {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Starts `clip` over whatever plays already. The clip outlives the sound.
    virtual void Play(const std::string& name, std::shared_ptr<const SoundClip> clip,
                      float volume) = 0;
    virtual void StopAll() = 0;
};

class SilentAudioBackend final : public AudioBackend {
public:
    void Play(const std::string& name, std::shared_ptr<const SoundClip>, float) override {
        played.push_back(name);
    }
    void StopAll() override {}

    std::vector<std::string> played;  // every clip name, in order
};

}  // namespace Engine
