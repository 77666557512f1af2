// Resuming 10 000 waiting timed sequences in one frame. Every sequence waits on the shared
// Wait0Sec, so each frame resumes all of them once and each waits again; the figure is the
// frame's time above an empty frame, per resumption.
//
// Prints "ns per resumption: X".

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "core/utils/wait_utils.h"
#include "engine/platform/application.h"
#include "engine/routine/routine_scheduler.h"
#include "engine/scene/scene_object.h"
#include "support/timing_reporter.h"

using Corvane::Core::Runtime::Utils::WaitUtils;

namespace {

constexpr int kSequences = 10000;
constexpr int kOwners = 100;  // sequences belong to components, as the game's do

struct Host : Engine::Cloneable<Host> {
    long resumes = 0;
};

Engine::Routine EveryFrame(Host* host) {
    for (;;) {
        co_await WaitUtils::Wait0Sec;
        ++host->resumes;
    }
}

void BM_FrameResuming10000Sequences(benchmark::State& state) {
    Engine::Application app;
    std::vector<Host*> hosts;
    for (int i = 0; i < kOwners; ++i)
        hosts.push_back(&Engine::SceneObject::Create("Host").AddComponent<Host>());
    for (int i = 0; i < kSequences; ++i)
        hosts[i % kOwners]->StartRoutine(EveryFrame(hosts[i % kOwners]));
    app.Frame();  // the lists reach their working size
    for (auto _ : state) app.Frame();
    long total = 0;
    for (Host* h : hosts) total += h->resumes;
    if (total < static_cast<long>(kSequences) * static_cast<long>(state.iterations()))
        state.SkipWithError("not every sequence resumed every frame");
    state.SetItemsProcessed(state.iterations() * kSequences);
}
BENCHMARK(BM_FrameResuming10000Sequences)->Unit(benchmark::kMicrosecond);

// The same scene with no sequence waiting: what a frame costs without the resumptions.
void BM_FrameWithoutSequences(benchmark::State& state) {
    Engine::Application app;
    for (int i = 0; i < kOwners; ++i) Engine::SceneObject::Create("Host").AddComponent<Host>();
    app.Frame();
    for (auto _ : state) app.Frame();
}
BENCHMARK(BM_FrameWithoutSequences)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    Bench::TimingReporter reporter;
    if (!Bench::RunBenchmarks(argc, argv, reporter)) return 1;
    const auto full = reporter.Cpu("BM_FrameResuming10000Sequences");
    const auto empty = reporter.Cpu("BM_FrameWithoutSequences");
    if (full) {
        std::printf("ns per resumption: %.1f\n",
                    (*full - empty.value_or(0.0)) * 1000.0 / kSequences);
    }
    return 0;
}
