/*
 * Turns the match's hooks into sounds: while enabled, each connection kept in hooks_ calls one
 * handler, which plays one clip by name and stores nothing.
 */
#include "presentation/sound_cues.h"

#include "battle/match_hooks.h"
#include "engine/audio/audio.h"

void SoundCues::OnEnable() {
    hooks_.push_back(MatchHooks::Hit().Connect<&SoundCues::OnHit>(*this));
    hooks_.push_back(MatchHooks::UnitDied().Connect<&SoundCues::OnDie>(*this));
    hooks_.push_back(MatchHooks::Ended().Connect<&SoundCues::OnEnd>(*this));
    hooks_.push_back(MatchHooks::ShotLaunched().Connect<&SoundCues::OnShot>(*this));
    hooks_.push_back(MatchHooks::SupportBroke().Connect<&SoundCues::OnBreak>(*this));
}

void SoundCues::OnDisable() {
    // Destroying the scoped connections is what disconnects them; it also leaves the list empty,
    // so enabling again does not connect a handler twice.
    hooks_.clear();
}

void SoundCues::OnShot(const ShotLaunch&) {
    Engine::Audio::Play(GameSound::kThrow);
}

void SoundCues::OnBreak(SupportKind kind, std::string_view) {
    // Whatever is not a rope sounds like a plank.
    Engine::Audio::Play(kind == SupportKind::Rope ? GameSound::kRopeSnap : GameSound::kPlankBreak);
}

void SoundCues::OnHit(Turn, std::string_view, std::int32_t, const Engine::SceneObject&) {
    Engine::Audio::Play(GameSound::kHit);
}

void SoundCues::OnDie(std::int32_t, TeamType) {
    Engine::Audio::Play(GameSound::kFall);
}

void SoundCues::OnEnd(bool win) {
    Engine::Audio::Play(win ? GameSound::kWin : GameSound::kLoss);
}
