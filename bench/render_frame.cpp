// Drawing one frame of the last (fullest) level, both formations in view, on an offscreen
// OpenGL context: the CPU time to build the frame's batches, and to build and submit it (the
// driver's own rasterising is waited for outside the timing), each against a 60 fps frame of
// 16.7 ms; the draw calls and triangles of the frame; and the heap allocations per frame, of
// the batch building alone and of the whole submission.
//
// Then whole frames as the window game runs them — a game frame of the level plus drawing it,
// waited for until the software rasteriser is done — at 540×960 and 1080×1920: their median
// and 99th percentile against 16.7 ms (10 ms at 1080×1920, room to spare on software GL).
//
// Prints "ratio build/16.7ms", "ratio build+submit/16.7ms", "draw calls per frame",
// "allocations per frame", "frame time WxH"; exits 1 if the frame takes more than 40 draw
// calls or building it allocates.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <optional>
#include <vector>

#include "camera/camera_controller.h"
#include "data/asset_source.h"
#include "data/data_validator.h"
#include "data/game_data.h"
#include "engine/platform/application.h"
#include "engine/random/random.h"
#include "engine/render/atlas_pictures.h"
#include "engine/render/frame_builder.h"
#include "engine/render/frame_renderer.h"
#include "engine/render/offscreen_gl_context.h"
#include "engine/settings/settings_store.h"
#include "engine/view/virtual_camera.h"
#include "level/level_controller.h"
#include "scenes/match_scene.h"
#include "scenes/match_session.h"
#include "support/counting_allocator.h"
#include "support/timing_reporter.h"

namespace {

constexpr glm::ivec2 kSize{540, 960};
constexpr double kFrameBudgetNs = 1e9 / 60.0;

struct FullLevel {
    std::unique_ptr<Scenes::MatchSession> session;
    std::unique_ptr<Engine::OffscreenGlContext> gl;
    std::unique_ptr<Engine::FrameRenderer> renderer;
    Engine::TextureAtlas atlas{2048};
    Engine::GlyphAtlas glyphs;
    bool ok = false;

    FullLevel() {
        const auto dir = std::filesystem::temp_directory_path() / "rr_bench_render";
        std::filesystem::create_directories(dir);
        Engine::SettingsStore::SetCurrentDirectory(dir);
        // Headless but drawn offscreen: everything a player sees.
        session = std::make_unique<Scenes::MatchSession>(nullptr, Scenes::Presentation::Built);
        const char* assets = std::getenv("RR_ASSETS");
        FolderAssetSource source(assets ? assets : "assets");
        GameDataLoad load = LoadGameDataChecked(source);
        if (!load.Valid()) {
            std::fprintf(stderr,
                         "render_frame: the assets do not load (run from the source tree or set "
                         "RR_ASSETS)\n");
            return;
        }
        Engine::SettingsStore::Current().SetInt("g_l", 12);
        const Scenes::MatchScene& scene =
            session->Load(load.gameData, std::nullopt, Engine::RandomGenerator::kDefaultSeed);
        for (int i = 0; i < 10 && scene.level.levelController->playerDict.empty(); ++i)
            session->App().RunFrames(1);
        Engine::VirtualCamera& overview = *scene.cameras->camPlayer;
        overview.GetTransform().SetPosition({0.0f, -1.0f, -10.0f});
        overview.lens.orthographicSize = 13.0f;
        session->App().RunSeconds(2.0);

        std::string error;
        gl = Engine::OffscreenGlContext::Create(kSize, error);
        if (!gl) {
            std::fprintf(stderr, "render_frame: %s\n", error.c_str());
            return;
        }
        renderer = Engine::MakeGlRenderer();
        if (!renderer->Init(error) || !glyphs.Build(atlas, error)) {
            std::fprintf(stderr, "render_frame: %s\n", error.c_str());
            return;
        }
        Engine::AtlasPictures(atlas).AddAll();  // the sprite art, as the renderer's atlas has it
        ok = true;
    }
    ~FullLevel() {
        renderer.reset();  // while its context is current
        gl.reset();
        session.reset();
    }
};

FullLevel& Level() {
    static FullLevel level;
    return level;
}

double g_buildAllocs = -1, g_renderAllocs = -1;
std::uint32_t g_drawCalls = 0, g_triangles = 0;

void BM_BuildFrame(benchmark::State& state) {
    FullLevel& level = Level();
    if (!level.ok) return state.SkipWithError("no level or no GL context");
    Engine::FrameBuilder builder(level.atlas, level.glyphs);
    Engine::FrameGeometry frame;
    builder.Build(glm::vec2(kSize), frame);  // the storage grows once
    const std::size_t before = TestSupport::HeapAllocations();
    std::size_t frames = 0;
    for (auto _ : state) {
        builder.Build(glm::vec2(kSize), frame);
        benchmark::DoNotOptimize(frame.meshes.vertices.data());
        ++frames;
    }
    g_buildAllocs =
        static_cast<double>(TestSupport::HeapAllocations() - before) / static_cast<double>(frames);
    state.counters["vertices"] = static_cast<double>(frame.meshes.vertices.size());
}
BENCHMARK(BM_BuildFrame)->Unit(benchmark::kMicrosecond);

void BM_BuildAndSubmitFrame(benchmark::State& state) {
    FullLevel& level = Level();
    if (!level.ok) return state.SkipWithError("no level or no GL context");
    std::vector<std::uint8_t> pixels;
    for (int i = 0; i < 3; ++i) level.renderer->Render(kSize);  // buffers grow, the driver warms up
    level.renderer->ReadPixels(kSize, pixels);
    std::size_t frames = 0, allocs = 0;
    for (auto _ : state) {
        const std::size_t before = TestSupport::HeapAllocations();
        level.renderer->Render(kSize);
        allocs += TestSupport::HeapAllocations() - before;
        ++frames;
        state.PauseTiming();
        level.renderer->ReadPixels(kSize, pixels);  // waits for the rasteriser, untimed
        state.ResumeTiming();
    }
    g_renderAllocs = static_cast<double>(allocs) / static_cast<double>(frames);
    g_drawCalls = level.renderer->LastFrame().drawCalls;
    g_triangles = level.renderer->LastFrame().triangles;
    state.counters["draw_calls"] = g_drawCalls;
    state.counters["triangles"] = g_triangles;
}
BENCHMARK(BM_BuildAndSubmitFrame)->Unit(benchmark::kMicrosecond);

struct FrameTimes {
    double p50Ms = 0, p99Ms = 0;
    std::uint32_t drawCalls = 0;
};

// Whole frames at `size`, on a context of that size made for the purpose (one context at a
// time, so the level's own goes first).
std::optional<FrameTimes> WholeFrames(glm::ivec2 size, int frames) {
    FullLevel& level = Level();
    if (!level.ok) return std::nullopt;
    level.renderer.reset();
    level.gl.reset();
    std::string error;
    level.gl = Engine::OffscreenGlContext::Create(size, error);
    if (!level.gl) {
        std::fprintf(stderr, "render_frame: %s\n", error.c_str());
        return std::nullopt;
    }
    level.renderer = Engine::MakeGlRenderer();
    if (!level.renderer->Init(error)) {
        std::fprintf(stderr, "render_frame: %s\n", error.c_str());
        return std::nullopt;
    }
    for (int i = 0; i < 5; ++i) {
        level.renderer->Render(size);
        level.renderer->Finish();
    }
    std::vector<double> ms;
    ms.reserve(static_cast<std::size_t>(frames));
    using Clock = std::chrono::steady_clock;
    for (int i = 0; i < frames; ++i) {
        const auto start = Clock::now();
        level.session->App().RunFrames(1);
        level.renderer->Render(size);
        level.renderer->Finish();
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::sort(ms.begin(), ms.end());
    const auto at = [&](double q) {
        return ms[std::min(ms.size() - 1, static_cast<std::size_t>(q * ms.size()))];
    };
    return FrameTimes{at(0.5), at(0.99), level.renderer->LastFrame().drawCalls};
}

}  // namespace

int main(int argc, char** argv) {
    Bench::TimingReporter reporter;
    if (!Bench::RunBenchmarks(argc, argv, reporter)) return 1;
    int status = 0;
    const auto build = reporter.Cpu("BM_BuildFrame");
    const auto submit = reporter.Cpu("BM_BuildAndSubmitFrame");
    // The reporter keeps times in each benchmark's unit: microseconds here.
    if (build) std::printf("ratio build/16.7ms: %.4f\n", *build * 1e3 / kFrameBudgetNs);
    if (submit) {
        std::printf("ratio build+submit/16.7ms: %.4f (goal <= 0.10)\n",
                    *submit * 1e3 / kFrameBudgetNs);
        std::printf("draw calls per frame: %u (goal <= 40), triangles: %u\n", g_drawCalls,
                    g_triangles);
        if (g_drawCalls > 40) {
            std::printf("FAIL: a frame must take at most 40 draw calls\n");
            status = 1;
        }
    }
    if (g_buildAllocs >= 0) {
        std::printf("allocations per frame: building %g, building and submitting %g\n",
                    g_buildAllocs, g_renderAllocs);
        if (g_buildAllocs > 0) {
            std::printf("FAIL: building a frame must not allocate\n");
            status = 1;
        }
    }
    for (glm::ivec2 size : {glm::ivec2{540, 960}, glm::ivec2{1080, 1920}}) {
        const std::optional<FrameTimes> t = WholeFrames(size, 300);
        if (!t) continue;
        std::printf(
            "frame time %dx%d: p50 %.2f ms, p99 %.2f ms (goal p99 <= %s), %u draw calls\n",
            size.x, size.y, t->p50Ms, t->p99Ms, size.y >= 1920 ? "10" : "16.7", t->drawCalls);
        if (t->drawCalls > 40) {
            std::printf("FAIL: a frame must take at most 40 draw calls\n");
            status = 1;
        }
    }
    return status;
}
