#include "presentation/sound_cues.h"

#include "battle/game_events.h"
#include "battle/match_hooks.h"
#include "core/events/event_manager.h"
#include "engine/audio/audio.h"

using Corvane::Core::Runtime::EventManager::EventManager;

void SoundCues::OnEnable() {
    auto& bus = EventManager::Instance();
    bus.AddListener(this, &SoundCues::OnHit);
    bus.AddListener(this, &SoundCues::OnDie);
    bus.AddListener(this, &SoundCues::OnEnd);
    hooks_.push_back(MatchHooks::ShotLaunched().Connect<&SoundCues::OnShot>(*this));
    hooks_.push_back(MatchHooks::SupportBroke().Connect<&SoundCues::OnBreak>(*this));
}

void SoundCues::OnDisable() {
    auto& bus = EventManager::Instance();
    bus.RemoveListener(this, &SoundCues::OnHit);
    bus.RemoveListener(this, &SoundCues::OnDie);
    bus.RemoveListener(this, &SoundCues::OnEnd);
    hooks_.clear();
}

void SoundCues::OnShot(const ShotLaunch&) {
    Engine::Audio::Play(GameSound::kThrow);
}

void SoundCues::OnBreak(std::string_view kind, std::string_view) {
    Engine::Audio::Play(kind == "rope" ? GameSound::kRopeSnap : GameSound::kPlankBreak);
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
