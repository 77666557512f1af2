#pragma once
// TraceWriter: the event trace (`--trace FILE`), one JSON object per line, each with "t" (game
// time, s), "frame" and "ev":
//   level_loaded  level, record, players, enemies
//                                     the level loading built both formations (the unit
//                                     records of each side)
//   reload        ok, problems        `play --watch` checked the changed asset folder: ok
//                                     rebuilds the level, otherwise it stays
//   fight                             the fight button's action ran
//   turn          turn, raised        the turn was set to "Player" or "Enemy"
//   shot          side, shooter, x, y; player: fx, fy; enemy: target, px, py, tx, ty
//   hit           side, tag, damage, target
//   miss          turn                a projectile entered the kill plane
//   break         kind, tag           a rope's or plank's hit points ran out
//   die           id, team            a unit died
//   end           win                 the end of the match was announced
//   continue      win                 the game-over panel's continue action
// It listens on the event bus and the match hooks and never changes the game. Lines are
// written in the order things happen; the bus handlers are subscribed when the writer is made,
// so make it before the level scene loads (a unit's death is then written before the end it
// causes).

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "battle/support_kind.h"
#include "core/events/signal.h"
#include "data/types.h"

class LevelData;
struct ShotLaunch;
namespace Engine {
class SceneObject;
}

namespace App {

class TraceWriter {
public:
    explicit TraceWriter(std::ostream& out);
    ~TraceWriter();
    TraceWriter(const TraceWriter&) = delete;
    TraceWriter& operator=(const TraceWriter&) = delete;

    // A live reload's outcome (live_reload.h).
    void WriteReload(bool ok, std::size_t problems);

private:
    void Write(const std::string& line);
    void OnLevelLoaded(std::int32_t level, const LevelData& record);
    void OnFight();
    void OnTurn(Turn turn, bool raised);
    void OnShot(const ShotLaunch& shot);
    void OnHit(Turn side, std::string_view tag, std::int32_t damage,
               const Engine::SceneObject& target);
    void OnBreak(SupportKind kind, std::string_view tag);
    void OnContinue(bool win);
    void OnMiss(Turn turn);
    void OnDie(std::int32_t id, TeamType team);
    void OnEnd(bool win);

    std::ostream& out_;
    std::vector<Corvane::Core::Runtime::EventManager::ScopedConnection> connections_;
};

}  // namespace App
