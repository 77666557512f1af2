#pragma once
// The sound card through SDL's audio device: a small mixer of the clips playing, summed and
// clipped to -1..1 in SDL's audio thread.

#include <memory>
#include <string>

#include "engine/audio/audio_backend.h"

namespace Engine {

// Null with `error` set when there is no audio device (then stay with the silent backend).
std::unique_ptr<AudioBackend> MakeSdlAudioBackend(std::string& error);

}  // namespace Engine
