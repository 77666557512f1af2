/*
 * Plays a sound for each hit, death and match end announced on the event bus, for as long as this
 * component is enabled.
 */
#include "match/sound_cues.h"

#include "core/events/event_manager.h"
#include "core/events/game_events.h"
#include "engine/audio/audio.h"

using Corvane::Core::Runtime::EventManager::EventManager;

// Each handler's parameter type picks the event it hears. A listener added here needs its matching
// removal in OnDisable, since the bus is handed this object's address.
void SoundCues::OnEnable() {
    auto& bus = EventManager::Instance();
    bus.AddListener(this, &SoundCues::OnHit);
    bus.AddListener(this, &SoundCues::OnDie);
    bus.AddListener(this, &SoundCues::OnEnd);
}

void SoundCues::OnDisable() {
    auto& bus = EventManager::Instance();
    bus.RemoveListener(this, &SoundCues::OnHit);
    bus.RemoveListener(this, &SoundCues::OnDie);
    bus.RemoveListener(this, &SoundCues::OnEnd);
}

void SoundCues::OnHit(const ShotHitEvent&) {
    Engine::Audio::Play(GameSound::kHit);
}

void SoundCues::OnDie(const ArmyDieEvent&) {
    Engine::Audio::Play(GameSound::kFall);
}

void SoundCues::OnEnd(const EndGameEvent& e) {
    Engine::Audio::Play(e.IsWin ? GameSound::kWin : GameSound::kLoss);
}
