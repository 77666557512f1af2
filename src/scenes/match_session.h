#pragma once
// MatchSession: a match as every way of playing one starts and ends it — the window game
// (`play`, `shot`), the headless matches of `sim` and `balance`, a replay, the benches and the
// tests' matches, and the level alone for the layout preview and the formation tests. It runs the
// Application on the platform it is given with the game's templates registered, keeps the observers
// asked for (the event trace), and loads the level scene:
//
//   MatchSession session(platform);               // running, templates registered
//   session.Observe<TraceWriter>(out);            // observers watch the match's hooks, so
//                                                 // they see each moment before its effects
//   session.Load(data, level, seed);              // physics reset, seeded, scene built
//
// Its end is one order: every object goes (hooks run, routines stop, templates cleared) while
// the observers still listen, then the observers go, then the physics settings the scene
// changed go back to their defaults. A session outlives many frames, so what it hands out are
// Refs; a second Load replaces the scene as the game's own level loads do (the kept singletons
// stay).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "scenes/match_scene.h"

class GameData;
class ObjectPooler;

namespace Engine {
class Application;
class Platform;
}  // namespace Engine

namespace Scenes {

class MatchSession {
public:
    // No platform: a headless one at 60 frames a second. Presentation is built when the
    // platform draws and left out when it is headless, unless `presentation` says otherwise
    // (a headless run that draws offscreen, a test of what a match shows).
    explicit MatchSession(std::unique_ptr<Engine::Platform> platform = nullptr,
                          std::optional<Presentation> presentation = std::nullopt);
    ~MatchSession();
    MatchSession(const MatchSession&) = delete;
    MatchSession& operator=(const MatchSession&) = delete;

    Engine::Application& App() { return *app_; }

    // An observer kept until every object of the match is gone. One made before the first
    // frame sees the whole match.
    template <class T, class... Args>
    T& Observe(Args&&... args) {
        auto held = std::make_unique<Held<T>>(std::forward<Args>(args)...);
        T& observer = held->value;
        Keep(std::move(held));
        return observer;
    }

    // The match's scene built into a fresh scene: the physics settings reset, the engine's
    // generator seeded with `seed`, the level scene with everything that plays it, and the
    // match's level set to `level` when given: the match's own, which never reaches the store
    // however the match goes (else the player's stored level is played). `alsoBuild` adds to the
    // scene as it is built (the window game's title screens). The first frame has not run yet.
    MatchScene& Load(std::shared_ptr<GameData> data, std::optional<std::int32_t> level,
                     std::uint64_t seed, const std::function<void(MatchScene&)>& alsoBuild = {});

    // The fixed level part alone, no match played on it (a layout preview, the formation
    // tests), made the same way; `pooler` defaults to the game's spawner.
    LevelScene& LoadLevel(std::shared_ptr<GameData> data, std::shared_ptr<ObjectPooler> pooler,
                          std::uint64_t seed);

    MatchScene& Scene() { return scene_; }
    const MatchScene& Scene() const { return scene_; }
    Presentation GetPresentation() const { return presentation_; }

private:
    struct Observer {
        virtual ~Observer() = default;
    };
    template <class T>
    struct Held final : Observer {
        template <class... Args>
        explicit Held(Args&&... args) : value(std::forward<Args>(args)...) {}
        T value;
    };
    void Keep(std::unique_ptr<Observer> observer);
    void Prepare(std::uint64_t seed);

    // Declared before the application: they go after it.
    std::vector<std::unique_ptr<Observer>> observers_;
    std::unique_ptr<Engine::Application> app_;
    Presentation presentation_ = Presentation::Built;
    MatchScene scene_;
};

}  // namespace Scenes
