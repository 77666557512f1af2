// The event bus against calling the handlers directly: a raise of ShotHitEvent reaching three
// listener components, the same three handlers called directly, and the heap allocations a
// raise makes (the game raises from inside physics contacts every frame: it must make none).
//
// Prints "ratio raise/direct: X" and "allocations per raise: N"; exits 1 if N is not 0.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <new>
#include <string>

#include "battle/game_events.h"
#include "core/events/event_manager.h"
#include "engine/platform/application.h"
#include "engine/scene/scene_object.h"
#include "support/counting_allocator.h"
#include "support/timing_reporter.h"

using Corvane::Core::Runtime::EventManager::EventManager;

namespace {

// A listener as the game has them: a component with a handler that does a little work.
struct Listener : Engine::Cloneable<Listener> {
    int hits = 0;
    [[gnu::noinline]] void ShotHitCallback(const ShotHitEvent&) {
        benchmark::DoNotOptimize(++hits);
    }
    void Other(const ArmyDieEvent&) {}
    void OtherTurn(const ChangeTurnEvent&) {}
    void OtherEnd(const EndGameEvent&) {}
    void OtherMiss(const MissedShotEvent&) {}
};

Listener* g_listeners[3];
double g_allocationsPerRaise = -1.0;

void BM_RaiseToThreeHandlers(benchmark::State& state) {
    ShotHitEvent e;
    auto& bus = EventManager::Instance();
    const std::size_t before = TestSupport::HeapAllocations();
    for (auto _ : state) {
        bus.Raise(e);
        benchmark::ClobberMemory();
    }
    g_allocationsPerRaise = static_cast<double>(TestSupport::HeapAllocations() - before) /
                            static_cast<double>(state.iterations());
    state.counters["allocs_per_raise"] = g_allocationsPerRaise;
}
BENCHMARK(BM_RaiseToThreeHandlers);

void BM_ThreeDirectCalls(benchmark::State& state) {
    ShotHitEvent e;
    for (auto _ : state) {
        for (Listener* l : g_listeners) l->ShotHitCallback(e);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ThreeDirectCalls);

}  // namespace

int main(int argc, char** argv) {
    Engine::Application app;
    auto& bus = EventManager::Instance();
    for (int i = 0; i < 3; ++i) {
        auto& l =
            Engine::SceneObject::Create("Listener" + std::to_string(i)).AddComponent<Listener>();
        g_listeners[i] = &l;
        // The other four game events have listeners too, subscribed first, so the raise
        // searches past them as it does in a match.
        bus.AddListener(&l, &Listener::Other);
        bus.AddListener(&l, &Listener::OtherTurn);
        bus.AddListener(&l, &Listener::OtherEnd);
        bus.AddListener(&l, &Listener::OtherMiss);
    }
    for (Listener* l : g_listeners) bus.AddListener(l, &Listener::ShotHitCallback);

    Bench::TimingReporter reporter;
    if (!Bench::RunBenchmarks(argc, argv, reporter)) return 1;

    const auto raise = reporter.Cpu("BM_RaiseToThreeHandlers");
    const auto direct = reporter.Cpu("BM_ThreeDirectCalls");
    if (raise && direct && *direct > 0) std::printf("ratio raise/direct: %.2f\n", *raise / *direct);
    if (g_allocationsPerRaise >= 0) {
        std::printf("allocations per raise: %g\n", g_allocationsPerRaise);
        if (g_allocationsPerRaise != 0) {
            std::printf("FAIL: a raise must not allocate\n");
            return 1;
        }
    }
    return 0;
}
