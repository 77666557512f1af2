// Pooled spawning against creating and destroying: taking a copy of a 10-object template
// (a root with nine children, each carrying a small behaviour) out of a FastPool and returning
// it, against Instantiate + Destroy of the same template. Each iteration also runs one
// headless frame, so the destroyed copy is really removed at the frame's end; the empty frame
// is measured on its own as the baseline both include.
//
// Prints "ratio pooled / instantiate+destroy: X" for whole iterations and with the empty
// frame taken out of both.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

#include "core/pool/fast_pool.h"
#include "core/pool/fast_pool_manager.h"
#include "engine/platform/application.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/templates.h"
#include "support/timing_reporter.h"

using Corvane::Core::Runtime::Pool::FastPoolManager;

namespace {

struct Part : Engine::Cloneable<Part> {
    int spawned = 0;
    void OnEnable() override { ++spawned; }
};

Engine::SceneObject& MakeTemplate() {
    Engine::SceneObject& root = Engine::Templates::Create("Effect");
    root.AddComponent<Part>();
    for (int i = 0; i < 9; ++i) root.CreateChild("Part" + std::to_string(i)).AddComponent<Part>();
    return root;
}

void BM_PooledTakeOutAndReturn(benchmark::State& state) {
    Engine::Application app;
    Engine::SceneObject::Create("Pools").AddComponent<FastPoolManager>();
    Engine::SceneObject& prefab = MakeTemplate();
    auto pool = FastPoolManager::CreatePool(&prefab, true, 1, 0);
    for (auto _ : state) {
        Engine::SceneObject* copy = pool->FastInstantiate();
        pool->FastDestroy(copy);
        app.Frame();
    }
}
BENCHMARK(BM_PooledTakeOutAndReturn)->Unit(benchmark::kMicrosecond);

void BM_InstantiateAndDestroy(benchmark::State& state) {
    Engine::Application app;
    Engine::SceneObject& prefab = MakeTemplate();
    for (auto _ : state) {
        Engine::SceneObject& copy = Engine::Instantiate(prefab);
        Engine::Destroy(copy);
        app.Frame();
    }
}
BENCHMARK(BM_InstantiateAndDestroy)->Unit(benchmark::kMicrosecond);

void BM_EmptyFrame(benchmark::State& state) {
    Engine::Application app;
    Engine::SceneObject::Create("Pools").AddComponent<FastPoolManager>();
    for (auto _ : state) app.Frame();
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    Bench::TimingReporter reporter;
    if (!Bench::RunBenchmarks(argc, argv, reporter)) return 1;
    const auto pooled = reporter.Cpu("BM_PooledTakeOutAndReturn");
    const auto made = reporter.Cpu("BM_InstantiateAndDestroy");
    const auto frame = reporter.Cpu("BM_EmptyFrame");
    if (pooled && made) {
        std::printf("ratio pooled / instantiate+destroy: %.3f\n", *pooled / *made);
        if (frame && *made - *frame > 0.0)
            std::printf("ratio pooled / instantiate+destroy, empty frame taken out: %.3f\n",
                        (*pooled - *frame) / (*made - *frame));
    }
    return 0;
}
