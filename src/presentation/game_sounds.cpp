/*
 * Registers one clip maker per cue name with the engine's audio. Each maker owns its list of notes
 * and synthesizes the clip when it is called, so registering only stores the recipes. A sound is
 * changed by editing its notes here, while its name has to stay the one in the cue list.
 */
#include "presentation/game_sounds.h"

#include "engine/audio/audio.h"
#include "engine/audio/synth.h"
#include "presentation/sound_cues.h"

namespace Scenes {

void RegisterGameSounds() {
    using Engine::SynthNote;
    using Engine::Wave;
    // The notes are taken by value and moved into the maker, which outlives this call. The
    // captured list is const inside the lambda, so each call synthesizes from the same notes.
    auto add = [](const char* name, std::vector<SynthNote> notes) {
        Engine::Audio::RegisterClipMaker(
            name, [notes = std::move(notes)] { return Engine::Synthesize(notes); });
    };
    // A whoosh: filtered-sounding noise rising in pitch.
    add(GameSound::kThrow, {{0.22f, 180.0f, 620.0f, Wave::Triangle, 0.55f, 0.03f, 7.0f, 0.45f}});
    // A thump with a crack on top.
    add(GameSound::kHit, {{0.04f, 900.0f, 300.0f, Wave::Square, 0.7f, 0.001f, 20.0f, 0.5f},
                          {0.16f, 160.0f, 60.0f, Wave::Sine, 0.1f, 0.002f, 14.0f, 0.8f}});
    // A twang falling away.
    add(GameSound::kRopeSnap,
        {{0.03f, 2400.0f, 1800.0f, Wave::Saw, 0.5f, 0.001f, 30.0f, 0.4f},
         {0.30f, 520.0f, 140.0f, Wave::Triangle, 0.05f, 0.002f, 9.0f, 0.55f}});
    // Splintering wood: noisy bursts.
    add(GameSound::kPlankBreak, {{0.06f, 300.0f, 200.0f, Wave::Square, 0.85f, 0.001f, 18.0f, 0.55f},
                                 {0.05f, 250.0f, 150.0f, Wave::Square, 0.9f, 0.001f, 22.0f, 0.45f},
                                 {0.18f, 120.0f, 70.0f, Wave::Sine, 0.6f, 0.002f, 10.0f, 0.5f}});
    // A falling whistle.
    add(GameSound::kFall, {{0.55f, 1100.0f, 180.0f, Wave::Sine, 0.0f, 0.01f, 2.5f, 0.4f}});
    // Three rising notes, then one falling: the result.
    add(GameSound::kWin, {{0.12f, 523.3f, 523.3f, Wave::Square, 0.0f, 0.005f, 4.0f, 0.3f},
                          {0.12f, 659.3f, 659.3f, Wave::Square, 0.0f, 0.005f, 4.0f, 0.3f},
                          {0.40f, 784.0f, 784.0f, Wave::Square, 0.0f, 0.005f, 3.0f, 0.3f}});
    // Each note starts lower than the one before, 392 to 349.2 to 311.1, and the last slides on
    // down to 220, whereas the winning notes hold their pitch.
    add(GameSound::kLoss, {{0.18f, 392.0f, 392.0f, Wave::Triangle, 0.0f, 0.005f, 3.0f, 0.45f},
                           {0.18f, 349.2f, 349.2f, Wave::Triangle, 0.0f, 0.005f, 3.0f, 0.45f},
                           {0.55f, 311.1f, 220.0f, Wave::Triangle, 0.0f, 0.005f, 2.0f, 0.45f}});
}

}  // namespace Scenes
