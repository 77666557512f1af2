// The tick manager's dispatch against the engine's own per-frame calls: one TickManager
// frame hook calling OnTickableUpdated on 10 000 registered TickableBehaviours, against the
// engine's update pass calling OnUpdate on 10 000 behaviours. Each call does the same small
// work. The engine pass is run exactly as the frame runs it (Runtime::ForEachRunning), without
// the rest of the frame.
//
// Prints "ratio tick manager / engine OnUpdate: X".

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

#include "core/tick/tick_manager.h"
#include "core/tick/tickable_behaviour.h"
#include "engine/platform/application.h"
#include "engine/scene/scene_object.h"
#include "internal/runtime.h"
#include "support/timing_reporter.h"

using Corvane::Core::Runtime::TickManager::TickableBehaviour;
using Corvane::Core::Runtime::TickManager::TickManager;

namespace {

constexpr int kCount = 10000;

struct Ticked : Engine::Cloneable<Ticked, TickableBehaviour> {
    float elapsed = 0.0f;
    void OnTickableUpdated(float dt) override { elapsed += dt; }
};

struct Updated : Engine::Cloneable<Updated> {
    float elapsed = 0.0f;
    void OnUpdate() override { elapsed += 1.0f / 60.0f; }
};

void BM_TickManagerDispatch(benchmark::State& state) {
    Engine::Application app;
    auto& manager = Engine::SceneObject::Create("UpdateManager").AddComponent<TickManager>();
    Ticked* last = nullptr;
    for (int i = 0; i < kCount; ++i)
        last = &Engine::SceneObject::Create("T").AddComponent<Ticked>();
    app.Frame();  // everyone started
    for (auto _ : state) {
        manager.OnUpdate();
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(last->elapsed);
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_TickManagerDispatch)->Unit(benchmark::kMicrosecond);

void BM_EngineOnUpdatePass(benchmark::State& state) {
    Engine::Application app;
    Updated* last = nullptr;
    for (int i = 0; i < kCount; ++i)
        last = &Engine::SceneObject::Create("U").AddComponent<Updated>();
    app.Frame();
    Engine::Runtime& rt = Engine::Runtime::Get();
    for (auto _ : state) {
        rt.ForEachRunning(Engine::Component::kUpdateHook,
                          [](Engine::Component& c) { c.OnUpdate(); });
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(last->elapsed);
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_EngineOnUpdatePass)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    Bench::TimingReporter reporter;
    if (!Bench::RunBenchmarks(argc, argv, reporter)) return 1;
    const auto tick = reporter.Cpu("BM_TickManagerDispatch");
    const auto engine = reporter.Cpu("BM_EngineOnUpdatePass");
    if (tick && engine && *engine > 0.0)
        std::printf("ratio tick manager / engine OnUpdate: %.3f\n", *tick / *engine);
    return 0;
}
