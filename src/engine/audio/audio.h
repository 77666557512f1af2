#pragma once
// Audio: the named sound clips and the switch that mutes them. Clips are registered once (the
// game's own are synthesized at their first play) and played by name from anywhere on the main thread.
// The backend starts silent (SilentAudioBackend); a window installs the sound card's.
//
// A muted Play reaches no backend, so the silent backend's record is what a player would have
// heard. Playing a name with no clip does nothing.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/audio_backend.h"

namespace Engine {

class Audio {
public:
    static void RegisterClip(const std::string& name, SoundClip clip);
    // A clip made at its first play rather than now: synthesizing the game's sounds would
    // otherwise hold up the window's first frame, which plays none of them.
    static void RegisterClipMaker(const std::string& name, std::function<SoundClip()> make);
    static bool HasClip(std::string_view name);
    static void Play(std::string_view name, float volume = 1.0f);

    // The effects' loudness, 0 to 1, over every clip's own: what the player's volume sets.
    static void SetVolume(float volume);
    static float Volume();

    static void SetMuted(bool muted);
    static bool Muted();

    static void SetBackend(std::unique_ptr<AudioBackend> backend);
    // The sound card is opened when sound is first wanted, not before: at once when not muted,
    // otherwise when the sound is turned on, so a run that stays muted opens no audio device.
    // An opener that fails logs one warning and the game plays on silent; it is tried once.
    using DeviceOpener = std::function<std::unique_ptr<AudioBackend>(std::string& error)>;
    static void SetDeviceOpener(DeviceOpener open);
    // Whether a sound card was looked for and none could be opened: the game plays silent
    // whatever the switch says, and its menus must not claim the sound is on.
    static bool DeviceMissing();
    static AudioBackend& Backend();
    // The backend when it is the silent one (tests read its record), otherwise null.
    static SilentAudioBackend* Silent();

    // Back to no clips, not muted, full volume, a fresh silent backend, no opener, no device
    // missing.
    static void Reset();
};

}  // namespace Engine
