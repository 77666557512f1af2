#pragma once
// SoundCues: the match's sound effects, played where the moments happen — a throw leaving a
// hand, a hit, a rope snapping, a plank breaking, a unit falling to its end, the win and the
// loss. It watches the match's hooks; it changes nothing in the game.
// The clips themselves are made at start-up (presentation/game_sounds.h) under these names.

#include <string_view>
#include <vector>

#include "battle/support_kind.h"
#include "core/events/signal.h"
#include "data/types.h"
#include "engine/scene/component.h"

struct ShotLaunch;
namespace Engine {
class SceneObject;
}

namespace GameSound {
inline constexpr const char* kThrow = "throw";
inline constexpr const char* kHit = "hit";
inline constexpr const char* kRopeSnap = "rope_snap";
inline constexpr const char* kPlankBreak = "plank_break";
inline constexpr const char* kFall = "fall";
inline constexpr const char* kWin = "win";
inline constexpr const char* kLoss = "loss";
}  // namespace GameSound

class SoundCues : public Engine::Cloneable<SoundCues, Engine::Behaviour> {
public:
    SoundCues() = default;
    // A copy listens on its own once enabled.
    SoundCues(const SoundCues& other) : Cloneable(other) {}

    void OnEnable() override;
    void OnDisable() override;

private:
    void OnShot(const ShotLaunch& shot);
    void OnBreak(SupportKind kind, std::string_view tag);
    void OnHit(Turn side, std::string_view tag, std::int32_t damage, const Engine::SceneObject&);
    void OnDie(std::int32_t id, TeamType team);
    void OnEnd(bool win);

    std::vector<Corvane::Core::Runtime::EventManager::ScopedConnection> hooks_;
};
