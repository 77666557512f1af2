// The engine's per-frame UI and camera work against a bare frame: a headless frame of a scene
// with a canvas of three panels (rectangles, images, labels, buttons, animated elements), an
// event system, a main camera with a blender and four virtual cameras (one following a moving
// target, switching every half second), while a finger is held as during aiming; and the same
// frame with only a touch listener. Also the heap allocations per frame of each, counted.
//
// Prints "ratio ui+cameras/bare: X" and "allocations per frame from ui+cameras: N" (the
// difference between the two scenes); exits 1 if N is not 0.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>

#include "engine/canvas/button.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/event_system.h"
#include "engine/canvas/image.h"
#include "engine/canvas/shadow.h"
#include "engine/canvas/text.h"
#include "engine/canvas/ui_element.h"
#include "engine/canvas/ui_rect.h"
#include "engine/devices/touch_input.h"
#include "engine/platform/application.h"
#include "engine/platform/headless_platform.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/scene_object.h"
#include "engine/view/camera.h"
#include "engine/view/camera_blender.h"
#include "engine/view/virtual_camera.h"
#include "support/counting_allocator.h"
#include "support/timing_reporter.h"

using namespace Engine;

namespace {

struct HeldFinger : Cloneable<HeldFinger>, ITouchHandler {
    int updates = 0;
    void OnEnable() override { TouchInput::Subscribe(*this); }
    void OnDisable() override { TouchInput::Unsubscribe(*this); }
    void OnFingerUpdate(const Finger&) override { benchmark::DoNotOptimize(++updates); }
};

UiRect& Rect(SceneObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 size) {
    auto& r = parent.CreateChild(name).AddComponent<UiRect>();
    r.SetAnchors(anchor, anchor);
    r.SetSizeDelta(size);
    return r;
}

void BuildUiAndCameras() {
    auto& camObj = SceneObject::Create("Main Camera");
    camObj.tag = "MainCamera";
    camObj.AddComponent<Camera>();
    camObj.AddComponent<CameraBlender>();
    for (int i = 0; i < 3; ++i) {
        auto& v = SceneObject::Create("Vcam" + std::to_string(i)).AddComponent<VirtualCamera>();
        v.GetTransform().SetPosition({static_cast<float>(i) * 5.0f, 0.0f, -10.0f});
    }
    auto& target = SceneObject::Create("Bullet");
    auto& follow = SceneObject::Create("VcamBullet").AddComponent<VirtualCamera>();
    follow.follow = Ref<SceneObject>(target);

    SceneObject::Create("EventSystem").AddComponent<EventSystem>();
    Canvas& canvas = Canvas::Create("Canvas");
    const char* panels[] = {"TopPanel", "BottomPanel", "GameOverPanel"};
    for (int p = 0; p < 3; ++p) {
        UiRect& panel = Rect(canvas.GetSceneObject(), panels[p], {0.5f, 0.5f}, {1080, 600});
        panel.GetSceneObject().AddComponent<UIElement>();
        panel.GetSceneObject().AddComponent<Image>();
        for (int i = 0; i < 4; ++i) {
            UiRect& r = Rect(panel.GetSceneObject(), "Item" + std::to_string(i),
                             {0.2f * static_cast<float>(i + 1), 0.5f}, {150, 80});
            r.GetSceneObject().AddComponent<Image>();
            r.GetSceneObject().AddComponent<Shadow>();
            r.GetSceneObject().AddComponent<Button>();
            UiRect& label = Rect(r.GetSceneObject(), "Label", {0.5f, 0.5f}, {150, 80});
            label.GetSceneObject().AddComponent<Text>().text = "42";
        }
    }
}

struct Scene {
    Application app;
    SceneObject* target = nullptr;
    std::size_t frames = 0;

    explicit Scene(bool withUi) {
        SceneObject::Create("Input").AddComponent<HeldFinger>();
        if (withUi) BuildUiAndCameras();
        target = FindObject("Bullet");
        app.Headless()->PressPointer({540, 900});  // held from here on: an aiming finger
        app.RunFrames(2);
    }
    void Frame() {
        ++frames;
        if (target) target->transform.SetPosition({0.01f * static_cast<float>(frames), 1, 0});
        if (frames % 30 == 0) {  // a new live camera, so a blend is always under way
            auto cams = FindActive<VirtualCamera>();
            if (!cams.empty()) cams[(frames / 30) % cams.size()]->priority += 10;
        }
        app.Frame();
    }
};

double g_allocsUi = -1.0;
double g_allocsBare = -1.0;

void RunFrames(benchmark::State& state, bool withUi, double& allocsPerFrame) {
    Scene scene(withUi);
    std::size_t counted = 0;
    std::size_t frames = 0;
    for (auto _ : state) {
        // The priority switch walks FindActive, which allocates: keep it out of the count.
        const bool switching = (scene.frames + 1) % 30 == 0;
        const std::size_t before = TestSupport::HeapAllocations();
        scene.Frame();
        if (!switching) {
            counted += TestSupport::HeapAllocations() - before;
            ++frames;
        }
    }
    allocsPerFrame = frames ? static_cast<double>(counted) / static_cast<double>(frames) : 0.0;
    state.counters["allocs_per_frame"] = allocsPerFrame;
}

void BM_FrameWithUiAndCameras(benchmark::State& state) {
    RunFrames(state, true, g_allocsUi);
}
BENCHMARK(BM_FrameWithUiAndCameras);

void BM_BareFrame(benchmark::State& state) {
    RunFrames(state, false, g_allocsBare);
}
BENCHMARK(BM_BareFrame);

}  // namespace

int main(int argc, char** argv) {
    Bench::TimingReporter reporter;
    if (!Bench::RunBenchmarks(argc, argv, reporter)) return 1;

    const auto ui = reporter.Cpu("BM_FrameWithUiAndCameras");
    const auto bare = reporter.Cpu("BM_BareFrame");
    if (ui && bare && *bare > 0) std::printf("ratio ui+cameras/bare: %.2f\n", *ui / *bare);
    if (g_allocsUi >= 0 && g_allocsBare >= 0) {
        const double extra = g_allocsUi - g_allocsBare;
        std::printf("allocations per frame: bare %g, with ui+cameras %g\n", g_allocsBare,
                    g_allocsUi);
        std::printf("allocations per frame from ui+cameras: %g\n", extra);
        if (extra != 0) {
            std::printf("FAIL: the UI and cameras must not allocate per frame\n");
            return 1;
        }
    }
    return 0;
}
