// The autoplay bot's search on the last level (ropes, planks and units hanging in the wind): the
// grid of 72 x 20 throws from the player's side predicted all at once, as the bot plans them,
// against the same throws predicted one by one; and a whole plan (the shapes taken, the grid,
// the choice), made afresh each time.
//
// Prints "bot search: grid X us, one by one Y us, plan Z us".

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "bot/autoplay_bot.h"
#include "bot/throw_prediction.h"
#include "data/game_data.h"
#include "engine/platform/application.h"
#include "engine/platform/headless_platform.h"
#include "input/input_controller.h"
#include "scenes/match_scene.h"
#include "scenes/match_session.h"
#include "support/shipped_data.h"

namespace {

using Bench::ShippedData;

// The last level, its formations settled a moment; the bench's session lives as long as it.
struct Scene {
    Scenes::MatchSession session;
    Scene() {
        session.Load(ShippedData(), 12, 1);
        session.App().RunFrames(120);
    }
};

const glm::vec3 kFrom{-2.5f, -0.5f, 0.0f};

// The scene with its shapes taken, and the bot's grid of throws from kFrom (a fan of 72
// directions, 20 strengths up to the longest drag).
struct Grid {
    Scene scene;
    App::ThrowPrediction prediction;
    std::vector<glm::vec2> forces;
    Grid() {
        prediction.Capture();
        const float maxForce = scene.session.Scene().input->pushForce * InputController::kMaxDrag;
        for (int a = 0; a < 72; ++a)
            for (int m = 0; m < 20; ++m) {
                const float angle = -0.8f + 2.7f * static_cast<float>(a) / 71.0f;
                forces.push_back(glm::vec2(std::cos(angle), std::sin(angle)) *
                                 (maxForce * static_cast<float>(m + 1) / 20.0f));
            }
    }
};

double g_grid = 0.0, g_single = 0.0, g_plan = 0.0;

void BM_GridAllAtOnce(benchmark::State& state) {
    if (!ShippedData()) {
        state.SkipWithError("the shipped assets do not load");
        return;
    }
    Grid grid;
    std::vector<int> targets(grid.forces.size());
    for (auto _ : state) {
        grid.prediction.PredictAll(kFrom, grid.forces, targets);
        benchmark::DoNotOptimize(targets.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(grid.forces.size()));
}
BENCHMARK(BM_GridAllAtOnce)->Unit(benchmark::kMicrosecond);

void BM_GridOneByOne(benchmark::State& state) {
    if (!ShippedData()) {
        state.SkipWithError("the shipped assets do not load");
        return;
    }
    Grid grid;
    for (auto _ : state)
        for (const glm::vec2& f : grid.forces)
            benchmark::DoNotOptimize(grid.prediction.Predict(kFrom, f));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(grid.forces.size()));
}
BENCHMARK(BM_GridOneByOne)->Unit(benchmark::kMicrosecond);

void BM_Plan(benchmark::State& state) {
    if (!ShippedData()) {
        state.SkipWithError("the shipped assets do not load");
        return;
    }
    Scene scene;
    App::AutoplayBot bot(*scene.session.App().Headless(), 1.0f, 1);
    const float push = scene.session.Scene().input->pushForce;
    // Thrown from one of two points by turns: a plan is kept only for the point it was made at.
    int turn = 0;
    for (auto _ : state) {
        const float shift = 0.01f * static_cast<float>(turn++ % 2);
        const glm::vec3 from = kFrom + glm::vec3(shift, 0.0f, 0.0f);
        benchmark::DoNotOptimize(bot.PlanForce(from, push, InputController::kMaxDrag));
    }
}
BENCHMARK(BM_Plan)->Unit(benchmark::kMicrosecond);

// The line above: each benchmark's mean time per iteration, in microseconds.
class Reporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const double us = run.GetAdjustedRealTime();  // in the run's unit: microseconds
            const std::string name = run.benchmark_name();
            if (name.rfind("BM_GridAllAtOnce", 0) == 0) g_grid = us;
            if (name.rfind("BM_GridOneByOne", 0) == 0) g_single = us;
            if (name.rfind("BM_Plan", 0) == 0) g_plan = us;
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("bot search: grid %.1f us, one by one %.1f us, plan %.1f us\n", g_grid, g_single,
                g_plan);
    benchmark::Shutdown();
    return 0;
}
