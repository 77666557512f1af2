#pragma once
// The game's sound effects, synthesized (no audio files ship) and registered with the engine's
// audio under the names in presentation/sound_cues.h.

namespace Scenes {

void RegisterGameSounds();

}  // namespace Scenes
