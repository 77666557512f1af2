/*
 * One process-wide State sits behind every Audio call, with no lock of its own. Play finds the
 * clip, runs its maker if that is still pending, and hands the shared samples to the current
 * backend. SetMuted and SetDeviceOpener both end in OpenDeviceIfWanted, so the device opens on
 * whichever call first leaves an opener waiting and the sound on.
 */
#include "engine/audio/audio.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/log/log.h"

namespace Engine {

namespace {
struct Clip {
    std::shared_ptr<const SoundClip> made;
    std::function<SoundClip()> make;  // still to run, when set
};
struct State {
    std::map<std::string, Clip, std::less<>> clips;
    std::unique_ptr<AudioBackend> backend = std::make_unique<SilentAudioBackend>();
    bool muted = false;
    float volume = 1.0f;
    Audio::DeviceOpener opener;
    bool deviceMissing = false;
};

void OpenDeviceIfWanted(State& s) {
    if (s.muted || !s.opener) return;
    // Taken out before the call, so a failed opener is not tried again at the next unmute.
    const Audio::DeviceOpener open = std::move(s.opener);
    s.opener = nullptr;
    std::string error;
    if (auto device = open(error)) {
        s.backend = std::move(device);
    } else {
        s.deviceMissing = true;
        Log::Warning("sound: no audio device (" + error + "), playing silent");
    }
}
State& Get() {
    // Built at the first call, so clips can be registered even during static initialisation.
    static State state;
    return state;
}
}  // namespace

void Audio::RegisterClip(const std::string& name, SoundClip clip) {
    Get().clips[name] = {std::make_shared<const SoundClip>(std::move(clip)), nullptr};
}

void Audio::RegisterClipMaker(const std::string& name, std::function<SoundClip()> make) {
    Get().clips[name] = {nullptr, std::move(make)};
}

bool Audio::HasClip(std::string_view name) {
    return Get().clips.find(name) != Get().clips.end();
}

void Audio::Play(std::string_view name, float volume) {
    State& s = Get();
    if (s.muted) return;
    const auto it = s.clips.find(name);
    if (it == s.clips.end()) return;
    Clip& clip = it->second;
    // A muted Play has already returned, so it never costs a synthesis.
    if (clip.make) {
        clip.made = std::make_shared<const SoundClip>(clip.make());
        clip.make = nullptr;
    }
    // Only the caller's volume needs clamping here: 3.0 at a player volume of 0.5 plays at 0.5.
    s.backend->Play(it->first, clip.made, std::clamp(volume, 0.0f, 1.0f) * s.volume);
}

void Audio::SetVolume(float volume) {
    // NaN would pass through clamp unchanged, so anything not finite becomes full volume.
    Get().volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f;
}

float Audio::Volume() {
    return Get().volume;
}

void Audio::SetMuted(bool muted) {
    State& s = Get();
    if (muted && !s.muted) s.backend->StopAll();  // muting silences what plays too
    s.muted = muted;
    OpenDeviceIfWanted(s);
}

bool Audio::Muted() {
    return Get().muted;
}

// Null installs a silent backend, which keeps the pointer valid for Play and Backend.
void Audio::SetBackend(std::unique_ptr<AudioBackend> backend) {
    Get().backend = backend ? std::move(backend) : std::make_unique<SilentAudioBackend>();
}

void Audio::SetDeviceOpener(DeviceOpener open) {
    State& s = Get();
    s.opener = std::move(open);
    OpenDeviceIfWanted(s);
}

bool Audio::DeviceMissing() {
    return Get().deviceMissing;
}

AudioBackend& Audio::Backend() {
    return *Get().backend;
}

SilentAudioBackend* Audio::Silent() {
    return dynamic_cast<SilentAudioBackend*>(Get().backend.get());
}

void Audio::Reset() {
    State& s = Get();
    s.clips.clear();
    s.backend = std::make_unique<SilentAudioBackend>();
    s.muted = false;
    s.volume = 1.0f;
    s.opener = nullptr;
    s.deviceMissing = false;
}

}  // namespace Engine
