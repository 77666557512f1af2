// A headless match's cost: autoplay matches against the bare Box2D step inside them (the sim's
// wall_s / physics_s, goal <= 1.15), and the heap allocations per frame of the game while the
// player aims (a finger held and moving) and while a throw is in the air, up to the frame it
// lands in (goal 0 each).
//
// And the game's own CPU per frame: the wall time of a match's frames less the physics step
// inside them, from the fight button to the result, on the first and the last shipped level,
// with the autoplay bot's time between the frames apart (goal <= 0.8 us at level 1 without
// the bot). The mean over a few matches, and the fastest match, which the machine's load
// disturbs least. And the same matches as the sim plays them: game seconds per wall second
// against the physics-only ceiling (game seconds per second inside the physics step; goal: the
// sim reaches at least half of it).
//
// Prints "sim wall_s/physics_s: X", "allocations per frame while aiming: N",
// "allocations per frame during a flight: N" and, per level,
// "level L non-physics us/frame: X (bot Y); fastest match X" and
// "level L sim: Nx real time, ceiling Cx, share S %".

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>

#include "combat/bullet.h"
#include "data/game_data.h"
#include "engine/canvas/button.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/application.h"
#include "engine/platform/headless_platform.h"
#include "engine/platform/ui_press.h"
#include "engine/scene/lifecycle.h"
#include "engine/settings/settings_store.h"
#include "engine/time/time.h"
#include "input/input_controller.h"
#include "match/game_controller.h"
#include "runner/match_runner.h"
#include "scenes/match_scene.h"
#include "scenes/match_session.h"
#include "support/counting_allocator.h"
#include "support/shipped_data.h"
#include "support/timing_reporter.h"
#include "ui/game_over_panel.h"

namespace {

using Bench::ShippedData;

double g_wall = 0.0, g_physics = 0.0, g_game = 0.0;

void BM_AutoplayMatches(benchmark::State& state) {
    if (!ShippedData()) {
        state.SkipWithError("the shipped assets do not load");
        return;
    }
    for (auto _ : state) {
        for (std::int32_t level = 1; level <= 4; ++level) {
            App::MatchSettings s;
            s.level = level;
            s.seed = App::MatchSeed(1, level, 0);
            s.autoplay = true;
            const App::MatchResult r = App::PlayMatch(ShippedData(), s);
            g_wall += r.wallSeconds;
            g_physics += r.physicsSeconds;
            g_game += r.gameSeconds;
        }
    }
    state.counters["wall/physics"] = g_physics > 0 ? g_wall / g_physics : 0.0;
    state.counters["speed"] = g_wall > 0 ? g_game / g_wall : 0.0;
}
BENCHMARK(BM_AutoplayMatches)->Unit(benchmark::kMillisecond)->Iterations(3);

struct FrameCost {
    App::MatchTimings all;
    double fastest = 1e9;  // us per frame of the least disturbed match
    double game = 0.0, wall = 0.0, physics = 0.0;  // whole matches, seconds
};
std::map<std::int32_t, FrameCost> g_frameCost;

double NonPhysicsMicros(const App::MatchTimings& t) {
    return t.frames > 0 ? 1e6 * (t.frameSeconds - t.physicsSeconds) / static_cast<double>(t.frames)
                        : 0.0;
}

void BM_NonPhysicsFrame(benchmark::State& state) {
    if (!ShippedData()) {
        state.SkipWithError("the shipped assets do not load");
        return;
    }
    constexpr std::int32_t kMatches = 8;
    const auto level = static_cast<std::int32_t>(state.range(0));
    FrameCost& cost = g_frameCost[level];
    for (auto _ : state) {
        for (std::int32_t i = 0; i < kMatches; ++i) {
            App::MatchTimings t;
            App::MatchSettings s;
            s.level = level;
            s.seed = App::MatchSeed(1, level, i);
            s.autoplay = true;
            s.timings = &t;
            const App::MatchResult r = App::PlayMatch(ShippedData(), s);
            cost.game += r.gameSeconds;
            cost.wall += r.wallSeconds;
            cost.physics += r.physicsSeconds;
            cost.fastest = std::min(cost.fastest, NonPhysicsMicros(t));
            cost.all.frames += t.frames;
            cost.all.frameSeconds += t.frameSeconds;
            cost.all.physicsSeconds += t.physicsSeconds;
            cost.all.botSeconds += t.botSeconds;
        }
    }
    state.counters["us/frame"] = NonPhysicsMicros(cost.all);
}
BENCHMARK(BM_NonPhysicsFrame)->Arg(1)->Arg(12)->Unit(benchmark::kMillisecond)->Iterations(1);

double g_aimAllocs = -1.0, g_flightAllocs = -1.0;

// One throw of the first level, counted frame by frame: the aim while the finger is held and
// dragged, then the flight from a few frames after the spawn until it lands.
void BM_AimAndFlightAllocations(benchmark::State& state) {
    if (!ShippedData()) {
        state.SkipWithError("the shipped assets do not load");
        return;
    }
    for (auto _ : state) {
        Scenes::MatchSession session;
        Engine::Application& app = session.App();
        const Scenes::MatchScene& scene = session.Load(ShippedData(), std::nullopt, 1);
        auto& platform = *app.Headless();
        app.RunFrames(5);
        Engine::TapScreenPoint(platform, Engine::ScreenCenterOf(*scene.level.screen.fightButton));
        GameController& gc = *scene.gameController;
        for (int i = 0; i < 600 && gc.turn != Turn::Player; ++i) app.Frame();

        const glm::vec2 press{540.0f, 960.0f};
        platform.PressPointer(press);
        app.RunFrames(3);
        std::size_t counted = 0;
        constexpr int kAimFrames = 60;
        for (int i = 0; i < kAimFrames; ++i) {
            // A small circle: the force changes every frame, the preview redraws.
            platform.MovePointer(press - glm::vec2(100.0f + 40.0f * std::sin(0.2f * i),
                                                   -60.0f + 40.0f * std::cos(0.2f * i)));
            const std::size_t before = TestSupport::HeapAllocations();
            app.Frame();
            counted += TestSupport::HeapAllocations() - before;
        }
        g_aimAllocs = static_cast<double>(counted) / kAimFrames;

        platform.ReleasePointer(press - glm::vec2(120.0f, -60.0f));
        Bullet* bullet = nullptr;
        for (int i = 0; i < 120 && !bullet; ++i) {
            app.Frame();
            const auto bullets = Engine::FindActive<Bullet>();
            if (!bullets.empty()) bullet = bullets.front();
        }
        app.RunFrames(3);  // the spawn and its first contacts settle
        counted = 0;
        int frames = 0;
        const Engine::Ref<Bullet> alive(bullet);
        // The frame it lands in spawns the hit effect: that is the landing, not the flight.
        for (; frames < 40; ++frames) {
            const std::size_t before = TestSupport::HeapAllocations();
            app.Frame();
            const std::size_t made = TestSupport::HeapAllocations() - before;
            if (!alive || alive->GetSceneObject().IsDestroyScheduled()) break;
            counted += made;
        }
        g_flightAllocs = frames > 0 ? static_cast<double>(counted) / frames : -1.0;
    }
    state.counters["aim_allocs"] = g_aimAllocs;
    state.counters["flight_allocs"] = g_flightAllocs;
}
BENCHMARK(BM_AimAndFlightAllocations)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    Engine::SettingsStore::SetCurrentDirectory("/tmp/roperumble-bench");
    Bench::TimingReporter reporter;
    if (!Bench::RunBenchmarks(argc, argv, reporter)) return 1;
    if (g_physics > 0)
        std::printf(
            "sim wall_s/physics_s: %.2f (wall %.3f s, physics %.3f s, %.0fx real time; "
            "goal <= 1.15)\n",
            g_wall / g_physics, g_wall, g_physics, g_game / g_wall);
    for (const auto& [level, cost] : g_frameCost) {
        if (cost.all.frames == 0) continue;
        std::printf("level %d non-physics us/frame: %.2f (bot %.2f); fastest match %.2f%s\n",
                    level, NonPhysicsMicros(cost.all),
                    1e6 * cost.all.botSeconds / static_cast<double>(cost.all.frames), cost.fastest,
                    level == 1 ? " (goal <= 0.8 without the bot)" : "");
        if (cost.wall > 0 && cost.physics > 0)
            std::printf("level %d sim: %.0fx real time, ceiling %.0fx, share %.0f %% (goal >= 50)\n",
                        level, cost.game / cost.wall, cost.game / cost.physics,
                        100.0 * cost.physics / cost.wall);
    }
    if (g_aimAllocs >= 0) std::printf("allocations per frame while aiming: %g\n", g_aimAllocs);
    if (g_flightAllocs >= 0)
        std::printf("allocations per frame during a flight: %g\n", g_flightAllocs);
    return 0;
}
