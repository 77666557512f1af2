/*
 * Turns match events into lines of JSON on a stream. The constructor connects a handler to each
 * match hook it traces. A handler starts its line with Begin, which stamps time and frame, adds
 * its own fields and passes the dumped text to Write. WriteReload takes the same path but is
 * called directly, not by a hook. The stream is held by reference, so it must outlive the writer,
 * whose destructor still uses it.
 */
#include "replay/trace_writer.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <ostream>

#include "battle/match_hooks.h"
#include "combat/army.h"
#include "data/game_data.h"
#include "engine/scene/scene_object.h"
#include "engine/time/time.h"
#include "match/game_manager.h"

namespace App {
namespace {

using Line = nlohmann::ordered_json;

// Whatever is neither side's turn becomes "None", so the field is a string in every case.
const char* TurnName(Turn t) {
    return t == Turn::Player ? "Player" : t == Turn::Enemy ? "Enemy" : "None";
}
const char* TeamName(TeamType t) {
    return t == TeamType::Player ? "Player" : t == TeamType::Enemy ? "Enemy" : "None";
}

// The ordered JSON type keeps keys as they are inserted, so "t", "frame" and "ev" lead each line
// and a handler's fields follow in the order it adds them.
Line Begin(const char* ev) {
    Line line;
    line["t"] = Engine::Time::GameTime();
    line["frame"] = Engine::Time::FrameCount();
    line["ev"] = ev;
    return line;
}

// The record's place in the level list, or -1 for a record from elsewhere.
int RecordIndex(const LevelData& record) {
    // Without a manager or its data the answer is -1 too, the same as for a record not found.
    const GameManager* gm = GameManager::Instance();
    if (!gm || !gm->gameData) return -1;
    const auto& all = gm->gameData->levelDatas;
    // Compares addresses, not contents: the third record of the list gives 2, while a copy of it
    // with equal values gives -1.
    const auto it =
        std::find_if(all.begin(), all.end(), [&](const auto& r) { return r.get() == &record; });
    return it == all.end() ? -1 : static_cast<int>(it - all.begin());
}

}  // namespace

TraceWriter::TraceWriter(std::ostream& out) : out_(out) {
    // The handlers are bound to this very object, and the connections are kept as long as it
    // lives.
    connections_.push_back(MatchHooks::LevelLoaded().Connect<&TraceWriter::OnLevelLoaded>(*this));
    connections_.push_back(MatchHooks::Fight().Connect<&TraceWriter::OnFight>(*this));
    connections_.push_back(MatchHooks::TurnWritten().Connect<&TraceWriter::OnTurn>(*this));
    connections_.push_back(MatchHooks::ShotLaunched().Connect<&TraceWriter::OnShot>(*this));
    connections_.push_back(MatchHooks::Hit().Connect<&TraceWriter::OnHit>(*this));
    connections_.push_back(MatchHooks::SupportBroke().Connect<&TraceWriter::OnBreak>(*this));
    connections_.push_back(MatchHooks::Continued().Connect<&TraceWriter::OnContinue>(*this));
    connections_.push_back(MatchHooks::Missed().Connect<&TraceWriter::OnMiss>(*this));
    connections_.push_back(MatchHooks::UnitDied().Connect<&TraceWriter::OnDie>(*this));
    connections_.push_back(MatchHooks::Ended().Connect<&TraceWriter::OnEnd>(*this));
}

TraceWriter::~TraceWriter() {
    // Write does not flush, so the last lines may still sit in the stream's buffer until here.
    out_.flush();
}

void TraceWriter::Write(const std::string& line) {
    // The dumped text holds no raw line break, since JSON escapes those inside strings, so one
    // event stays one line.
    out_ << line << '\n';
}

void TraceWriter::OnLevelLoaded(std::int32_t level, const LevelData& record) {
    Line line = Begin("level_loaded");
    // The level is the number the hook passes; the record is the index found in the list, so the
    // two can differ.
    line["level"] = level;
    line["record"] = RecordIndex(record);
    line["players"] = record.UnitPlayerInfos.size();
    line["enemies"] = record.UnitEnemyInfos.size();
    Write(line.dump());
}

void TraceWriter::WriteReload(bool ok, std::size_t problems) {
    Line line = Begin("reload");
    line["ok"] = ok;
    line["problems"] = problems;
    Write(line.dump());
}

void TraceWriter::OnFight() {
    // An event without fields of its own, for example {"t":1.5,"frame":90,"ev":"fight"}.
    Write(Begin("fight").dump());
}

void TraceWriter::OnTurn(Turn turn, bool raised) {
    Line line = Begin("turn");
    line["turn"] = TurnName(turn);
    line["raised"] = raised;
    Write(line.dump());
}

void TraceWriter::OnShot(const ShotLaunch& shot) {
    Line line = Begin("shot");
    line["side"] = TurnName(shot.side);
    line["shooter"] = shot.shooter;
    line["x"] = shot.from.x;
    line["y"] = shot.from.y;
    // The keys tell the two kinds of shot apart: a steered one has its target and aim point, any
    // other has the force instead.
    if (shot.steered) {
        line["target"] = shot.target;
        line["px"] = shot.targetPosition.x;
        line["py"] = shot.targetPosition.y;
        line["tx"] = shot.aimPoint.x;
        line["ty"] = shot.aimPoint.y;
    } else {
        line["fx"] = shot.force.x;
        line["fy"] = shot.force.y;
    }
    Write(line.dump());
}

void TraceWriter::OnHit(Turn side, std::string_view tag, std::int32_t damage,
                        const Engine::SceneObject& target) {
    Line line = Begin("hit");
    line["side"] = TurnName(side);
    line["tag"] = tag;
    line["damage"] = damage;
    // A unit is named by its unit id, as its death is; a rope or plank by its object's id.
    const Army* unit = target.GetComponent<Army>();
    line["target"] = unit ? unit->Id : target.InstanceId();
    Write(line.dump());
}

void TraceWriter::OnBreak(SupportKind kind, std::string_view tag) {
    Line line = Begin("break");
    line["kind"] = SupportKindName(kind);
    line["tag"] = tag;
    Write(line.dump());
}

void TraceWriter::OnContinue(bool win) {
    Line line = Begin("continue");
    line["win"] = win;
    Write(line.dump());
}

void TraceWriter::OnMiss(Turn turn) {
    Line line = Begin("miss");
    line["turn"] = TurnName(turn);
    Write(line.dump());
}

void TraceWriter::OnDie(std::int32_t id, TeamType team) {
    Line line = Begin("die");
    line["id"] = id;
    line["team"] = TeamName(team);
    Write(line.dump());
}

void TraceWriter::OnEnd(bool win) {
    Line line = Begin("end");
    line["win"] = win;
    Write(line.dump());
}

}  // namespace App
