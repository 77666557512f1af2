#pragma once
// A headless match: the whole level scene with the shipped content, a settings store of its
// own, an event journal, and touches given as a player gives them — through the platform's
// pointer events, which reach the game through the touch service. Header-only, for the test
// programs that link the game layer.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "battle/game_events.h"
#include "combat/army.h"
#include "core/events/event_manager.h"
#include "engine/physics/physics.h"
#include "engine/platform/application.h"
#include "engine/platform/headless_platform.h"
#include "engine/random/random.h"
#include "engine/settings/settings_store.h"
#include "engine/time/time.h"
#include "engine/view/camera.h"
#include "level/level_controller.h"
#include "match/game_controller.h"
#include "scenes/match_scene.h"
#include "scenes/match_session.h"
#include "support/formation_scene.h"
#include "support/temp_store.h"

namespace TestSupport {

// What the event bus carried, in order: "turn:Enemy", "end:win", "die:<team>", "hit", "miss".
class EventJournal : public Engine::Cloneable<EventJournal> {
public:
    struct Entry {
        std::string what;
        double time;
        std::uint64_t frame;
    };
    std::vector<Entry> entries;

    void OnEnable() override {
        auto& bus = Corvane::Core::Runtime::EventManager::EventManager::Instance();
        bus.AddListener(this, &EventJournal::OnTurn);
        bus.AddListener(this, &EventJournal::OnEnd);
        bus.AddListener(this, &EventJournal::OnDie);
        bus.AddListener(this, &EventJournal::OnHit);
        bus.AddListener(this, &EventJournal::OnMiss);
    }
    std::vector<std::string> Whats(const std::string& prefix = "") const {
        std::vector<std::string> out;
        for (const auto& e : entries)
            if (e.what.rfind(prefix, 0) == 0) out.push_back(e.what);
        return out;
    }
    const Entry* First(const std::string& prefix) const {
        for (const auto& e : entries)
            if (e.what.rfind(prefix, 0) == 0) return &e;
        return nullptr;
    }

private:
    void Note(std::string what) {
        entries.push_back({std::move(what), Engine::Time::GameTime(), Engine::Time::FrameCount()});
    }
    static const char* Name(Turn t) {
        return t == Turn::Player ? "Player" : t == Turn::Enemy ? "Enemy" : "None";
    }
    void OnTurn(const ChangeTurnEvent& e) { Note(std::string("turn:") + Name(e.turn)); }
    void OnEnd(const EndGameEvent& e) { Note(e.IsWin ? "end:win" : "end:loss"); }
    void OnDie(const ArmyDieEvent& e) {
        Note(std::string("die:") + (e.teamType == TeamType::Player ? "Player" : "Enemy"));
    }
    void OnHit(const ShotHitEvent&) { Note("hit"); }
    void OnMiss(const MissedShotEvent& e) { Note(std::string("miss:") + Name(e.turn)); }
};

class MatchFixture : public ::testing::Test {
protected:
    // A headless match leaves out what only shows; tests of what a match shows build it.
    explicit MatchFixture(Scenes::Presentation presentation = Scenes::Presentation::LeftOut)
        : session(nullptr, presentation) {}

    // Loads the level scene as every match loads it (on the stored level, the engine's default
    // seed) with `alsoBuild` and the journal added, and runs until the level is built.
    void LoadMatch(const std::function<void(Scenes::MatchScene&)>& alsoBuild = {}) {
        auto data = ShippedGameData();
        ASSERT_TRUE(data) << "the shipped assets must load";
        session.Load(data, std::nullopt, Engine::RandomGenerator::kDefaultSeed,
                     [this, &alsoBuild](Scenes::MatchScene& built) {
                         if (alsoBuild) alsoBuild(built);
                         journal =
                             &Engine::SceneObject::Create("Journal").AddComponent<EventJournal>();
                     });
        for (int i = 0; i < 10 && Controller().playerDict.empty(); ++i) app.RunFrames(1);
        ASSERT_FALSE(Controller().playerDict.empty()) << "the level was never built";
    }

    GameController& Game() { return *scene.gameController; }
    LevelController& Controller() { return *scene.level.levelController; }
    Engine::HeadlessPlatform& Platform() { return *app.Headless(); }

    // The screen point over a world point, through the main camera as it stands now.
    glm::vec2 Screen(glm::vec2 world) {
        const glm::vec3 s = scene.mainCamera->WorldToScreenPoint({world.x, world.y, 0.0f});
        return {s.x, s.y};
    }
    // Press at `from`, drag to `to` over a few frames, release there (world points).
    void Drag(glm::vec2 from, glm::vec2 to, int moveFrames = 3) {
        const glm::vec2 a = Screen(from), b = Screen(to);
        Platform().PressPointer(a);
        app.RunFrames(1);
        for (int i = 1; i <= moveFrames; ++i) {
            Platform().MovePointer(a + (b - a) * (static_cast<float>(i) / moveFrames));
            app.RunFrames(1);
        }
        Platform().ReleasePointer(b);
        app.RunFrames(1);
    }
    // Runs frames until `done` holds or `seconds` of game time pass; true if it held.
    template <class F>
    bool RunUntil(F done, double seconds) {
        const double end = Engine::Time::GameTime() + seconds;
        while (!done() && Engine::Time::GameTime() < end) app.RunFrames(1);
        return done();
    }

    TempStore dir;  // declared first: in place before the session starts, gone after it
    Scenes::MatchSession session;
    Engine::Application& app = session.App();
    Scenes::MatchScene& scene = session.Scene();
    EventJournal* journal = nullptr;
};

}  // namespace TestSupport
