// The physics step of every shipped level as the level controller builds it: swinging right
// after the build, and at rest 10 s of game time later, with the share of bodies asleep at
// rest; and the same stretches stepped by bare b2World::Step on the same world (a second,
// identical build: the simulation is deterministic and nothing but physics moves it), so the
// ratio shows what our sync, write-back and contact delivery add. Goals: at rest at least 90 %
// of the bodies asleep and the step at most a tenth of the swinging one; ours ≤ 1.15 × bare.
//
// The bare comparison reaches the Box2D world through the engine's PhysicsAccess.

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data/asset_source.h"
#include "data/data_validator.h"
#include "data/game_data.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/application.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/settings/settings_store.h"
#include "internal/physics_access.h"
#include "level/level_controller.h"
#include "scenes/formation_templates.h"
#include "scenes/level_scene.h"
#include "support/timing_reporter.h"

namespace {

constexpr int kMeasuredSteps = 100;  // 2 s of game time
constexpr int kSettleSteps = 500;    // 10 s

std::shared_ptr<GameData> Shipped() {
    static std::shared_ptr<GameData> data = [] {
        // scripts/bench.sh runs from the source tree; RR_ASSETS points elsewhere.
        const char* dir = std::getenv("RR_ASSETS");
        FolderAssetSource source(dir ? dir : "assets");
        GameDataLoad load = LoadGameDataChecked(source);
        return load.Valid() ? load.gameData : nullptr;
    }();
    return data;
}

struct LevelWorld {
    std::unique_ptr<Engine::Application> app;
    Engine::PhysicsWorld* world = nullptr;

    explicit LevelWorld(std::size_t level) : app(std::make_unique<Engine::Application>()) {
        Engine::Physics::ResetSettings();
        Scenes::RegisterFormationTemplates();
        Scenes::LevelScene scene;
        std::shared_ptr<GameData> data = Shipped();
        Engine::Scenes::Load("Level", [&](Engine::Scene&) {
            scene = Scenes::BuildLevelScene(data, Scenes::MakeFormationPooler());
        });
        scene.levelController->GenerateLevelData(*data->levelDatas[level]);
        world = &Engine::Scenes::Current().GetOrAddSystem<Engine::PhysicsWorld>();
    }
    void Ours(int steps) {
        for (int i = 0; i < steps; ++i) world->FixedStep(Engine::Physics::FixedDeltaTime());
    }
    void Bare(int steps) {
        b2World& b2 = Engine::PhysicsAccess::B2(*world);
        for (int i = 0; i < steps; ++i)
            b2.Step(Engine::Physics::FixedDeltaTime(), Engine::Physics::kVelocityIterations,
                    Engine::Physics::kPositionIterations);
    }
    double AsleepShare() {
        int dynamic = 0, asleep = 0;
        for (b2Body* b = Engine::PhysicsAccess::B2(*world).GetBodyList(); b; b = b->GetNext()) {
            if (b->GetType() != b2_dynamicBody) continue;
            ++dynamic;
            asleep += b->IsAwake() ? 0 : 1;
        }
        return dynamic ? static_cast<double>(asleep) / dynamic : 0.0;
    }
    int Bodies() {
        int n = 0;
        for (b2Body* b = Engine::PhysicsAccess::B2(*world).GetBodyList(); b; b = b->GetNext())
            n += b->GetType() == b2_dynamicBody;
        return n;
    }
};

std::vector<double> g_asleep(32, 0.0);
std::vector<int> g_bodies(32, 0);

// Arg 0: the level record; arg 1: 0 swinging, 1 at rest; arg 2: 0 ours, 1 bare Box2D.
void BM_FormationStep(benchmark::State& state) {
    const auto level = static_cast<std::size_t>(state.range(0));
    const bool atRest = state.range(1) != 0;
    const bool bare = state.range(2) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto w = std::make_unique<LevelWorld>(level);
        w->Ours(1);  // builds ropes and fixtures and binds their ends
        if (atRest) w->Ours(kSettleSteps);
        if (atRest && !bare) {
            g_asleep[level] = w->AsleepShare();
            g_bodies[level] = w->Bodies();
        }
        state.ResumeTiming();
        if (bare)
            w->Bare(kMeasuredSteps);
        else
            w->Ours(kMeasuredSteps);
        state.PauseTiming();
        w.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kMeasuredSteps);
}

void Levels(benchmark::internal::Benchmark* b) {
    const std::size_t n = Shipped() ? Shipped()->levelDatas.size() : 0;
    for (std::size_t level = 0; level < n; ++level)
        for (int rest = 0; rest < 2; ++rest)
            for (int bare = 0; bare < 2; ++bare) b->Args({static_cast<long>(level), rest, bare});
}

BENCHMARK(BM_FormationStep)->Apply(Levels)->Unit(benchmark::kMicrosecond)->Iterations(20);

}  // namespace

int main(int argc, char** argv) {
    // The game manager's profile reads the settings store: keep the user's own out of it.
    Engine::SettingsStore::SetCurrentDirectory(std::filesystem::temp_directory_path() /
                                               "roperumble-bench");
    Bench::TimingReporter reporter;
    if (!Bench::RunBenchmarks(argc, argv, reporter)) return 1;
    const std::size_t n = Shipped() ? Shipped()->levelDatas.size() : 0;
    std::printf(
        "level  bodies  asleep  swing us  rest us  rest/swing  ours/bare swing  ours/bare rest\n");
    for (std::size_t level = 0; level < n; ++level) {
        auto us = [&](int rest, int bare) {
            const std::string name = "BM_FormationStep/" + std::to_string(level) + "/" +
                                     std::to_string(rest) + "/" + std::to_string(bare) +
                                     "/iterations:20";
            return reporter.Cpu(name).value_or(0.0) / kMeasuredSteps;
        };
        const double swing = us(0, 0), rest = us(1, 0), bareSwing = us(0, 1), bareRest = us(1, 1);
        if (swing <= 0) continue;
        std::printf("%5zu  %6d  %5.1f%%  %8.1f  %7.2f  %10.3f  %15.3f  %14.3f\n", level + 1,
                    g_bodies[level], 100.0 * g_asleep[level], swing, rest, rest / swing,
                    bareSwing > 0 ? swing / bareSwing : 0.0, bareRest > 0 ? rest / bareRest : 0.0);
    }
    std::printf("goals: asleep >= 90 %%, rest/swing <= 0.1, ours/bare <= 1.15\n");
    return 0;
}
