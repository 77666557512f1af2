// The hand overlay and the recording frame on a drawn frame: a headless frame plus the debug
// drawing pass of a scene whose hand follows a held, moving finger while the 9:16 frame is
// outlined, against the same frame and pass with the overlay switched off. Also the cannon's
// 50-point flight prediction, and the heap allocations per frame of each, counted.
//
// Prints "ratio hand+frame/off: X" and the allocations per frame as the table's
// allocs_per_frame column has them, "allocations per frame: hand+frame N, overlay off O,
// cannon M"; exits 1 if N or M is not 0 (the whole frame counts, the engine's share included).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

#include "engine/platform/application.h"
#include "engine/platform/headless_platform.h"
#include "engine/scene/scene.h"
#include "hand/hand_controller.h"
#include "sandbox/projectile.h"
#include "scenes/sandbox_scenes.h"
#include "support/counting_allocator.h"
#include "support/timing_reporter.h"

namespace {

struct Sandbox {
    Engine::Application app;
    Scenes::SandboxScene scene;
    std::size_t frames = 0;

    Sandbox(Scenes::SandboxKind kind, bool overlay) {
        HandController::isShowHand = overlay;
        HandController::isFrame16x9 = overlay;
        HandController::isHandShadow = overlay;
        Scenes::RegisterSandboxTemplates();
        Engine::Scenes::Load(
            "Sandbox", [this, kind](Engine::Scene&) { scene = Scenes::BuildSandboxScene(kind); });
        app.Headless()->PressPointer({540, 900});  // held from here on: an aiming finger
        app.RunFrames(30);                         // past the press's picture sequence
    }
    void Frame() {
        ++frames;
        app.Headless()->MovePointer({540.0f + static_cast<float>(frames % 200), 900.0f});
        app.Frame();
        app.DrawDebug();  // what a drawn frame adds
    }
};

double g_allocsOverlay = -1.0;
double g_allocsOff = -1.0;
double g_allocsCannon = -1.0;

void Run(benchmark::State& state, Scenes::SandboxKind kind, bool overlay, double& allocs) {
    Sandbox sandbox(kind, overlay);
    const std::size_t before = TestSupport::HeapAllocations();
    std::size_t frames = 0;
    for (auto _ : state) {
        sandbox.Frame();
        ++frames;
    }
    allocs = frames ? static_cast<double>(TestSupport::HeapAllocations() - before) /
                          static_cast<double>(frames)
                    : 0;
    state.counters["allocs_per_frame"] = allocs;
}

void BM_HandAndFrame(benchmark::State& state) {
    Run(state, Scenes::SandboxKind::Missile, true, g_allocsOverlay);
}
BENCHMARK(BM_HandAndFrame);

void BM_OverlayOff(benchmark::State& state) {
    Run(state, Scenes::SandboxKind::Missile, false, g_allocsOff);
}
BENCHMARK(BM_OverlayOff);

void BM_CannonFrame(benchmark::State& state) {
    Run(state, Scenes::SandboxKind::Cannon, false, g_allocsCannon);
}
BENCHMARK(BM_CannonFrame);

void BM_Prediction50Points(benchmark::State& state) {
    Sandbox sandbox(Scenes::SandboxKind::Cannon, false);
    Projectile& projectile = *sandbox.scene.projectile;
    float f = 0.0f;
    for (auto _ : state) {
        f += 0.001f;
        projectile.UpdateTrajectoryPoints({0.0f, 0.0f, 0.0f}, {20.0f + f, 10.0f, 0.0f});
        benchmark::DoNotOptimize(projectile.TrajectoryPoints().back());
    }
}
BENCHMARK(BM_Prediction50Points);

}  // namespace

int main(int argc, char** argv) {
    Bench::TimingReporter reporter;
    if (!Bench::RunBenchmarks(argc, argv, reporter)) return 1;

    const auto on = reporter.Cpu("BM_HandAndFrame");
    const auto off = reporter.Cpu("BM_OverlayOff");
    if (on && off && *off > 0) std::printf("ratio hand+frame/off: %.2f\n", *on / *off);
    bool ok = true;
    if (g_allocsOverlay >= 0 && g_allocsOff >= 0 && g_allocsCannon >= 0) {
        std::printf("allocations per frame: hand+frame %g, overlay off %g, cannon %g\n",
                    g_allocsOverlay, g_allocsOff, g_allocsCannon);
        ok = g_allocsOverlay == 0 && g_allocsCannon == 0;
    }
    if (!ok) std::printf("FAIL: a frame with the overlay or the prediction must not allocate\n");
    return ok ? 0 : 1;
}
