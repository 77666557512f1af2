/*
 * Runs the game frame by frame. The constructor resets the static clock and input state before it
 * builds the scheduler and runtime. Frame then takes one delta and one batch of events from the
 * platform, leads them through input, fixed steps, updates, routines and drawing, and leaves
 * removals and scene loads until those passes are over. Quit and a quit event only set
 * quitRequested_; the end of Frame answers with DeliverQuit, whose quitDone_ stops Frame and the
 * loops built on it.
 */
#include "engine/platform/application.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/devices/input.h"
#include "engine/devices/touch_input.h"
#include "engine/draw/screen_draw.h"
#include "engine/platform/headless_platform.h"
#include "engine/routine/routine_scheduler.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/templates.h"
#include "engine/time/time.h"
#include "internal/runtime.h"

namespace Engine {

namespace {
Application* g_app = nullptr;
}

Application::Application(std::unique_ptr<Platform> platform)
    : platform_(platform ? std::move(platform) : std::make_unique<HeadlessPlatform>()) {
    assert(!g_app && "only one Application may run at a time");
    g_app = this;
    Time::Reset();
    Input::Reset();
    TouchInput::Reset();
    scheduler_ = std::make_unique<RoutineScheduler>();
    runtime_ = std::make_unique<Runtime>();
}

Application::~Application() {
    runtime_.reset();  // objects go first: their OnDestroy may still stop routines
    scheduler_.reset();
    Templates::Clear();
    TouchInput::Reset();
    Input::Reset();
    Time::Reset();
    // Cleared last, so Application::Current() still answers in the hooks that destroying the
    // runtime sets off.
    g_app = nullptr;
}

Application* Application::Current() {
    return g_app;
}

HeadlessPlatform* Application::Headless() {
    return dynamic_cast<HeadlessPlatform*>(platform_.get());
}

void Application::DeliverPause(bool paused) {
    runtime_->ForEachLive([&](Component& c) {
        // Tested as each component is reached, so one that an earlier hook has disabled is passed
        // over.
        if (c.IsActiveAndEnabled()) c.OnAppPause(paused);
    });
}

void Application::DeliverQuit() {
    if (quitDone_) return;
    // Set before the hooks run, so a hook that calls Frame or RunFrames gets no further frame.
    quitDone_ = true;
    runtime_->ForEachLive([](Component& c) {
        if (c.IsActiveAndEnabled()) c.OnAppQuit();
    });
}

void Application::Quit() {
    quitRequested_ = true;
}

void Application::Frame() {
    if (quitDone_) return;
    Runtime& rt = *runtime_;
    rt.SetInFrame(true);

    // 1. Clock, then events. Game time moves at most as far as the fixed steps may catch up.
    const double step = Time::kFixedDeltaTime;
    // Must come before PollEvents: ReplayPlatform picks its events by the frame count that this
    // call advances.
    const double delta = platform_->NextFrameDelta();
    Time::BeginFrame(delta, std::max(maxFixedStepsPerFrame, 1) * step);
    events_.clear();
    platform_->PollEvents(events_);
    if (onFrameInput) onFrameInput(delta, platform_->ScreenSize(), events_);
    Input::BeginFrame(events_, platform_->ScreenSize());
    TouchInput::BeginFrame(events_);
    for (const auto& e : events_) {
        if (e.kind == PlatformEvent::Kind::Pause) DeliverPause(true);
        if (e.kind == PlatformEvent::Kind::Resume) DeliverPause(false);
        if (e.kind == PlatformEvent::Kind::Quit) quitRequested_ = true;
    }

    // 2. First frames.
    rt.MergeNewComponents();
    rt.RunStarts();

    // 3. Fixed steps, counted from game time so none are lost to rounding. Step n runs with
    // game time n x step and the fixed step as its delta.
    const auto due = static_cast<std::uint64_t>(std::floor(Time::GameTime() / step + 1e-6));
    int stepsThisFrame = 0;
    // With 3 steps done and 5 due, steps 4 and 5 run here. The 1e-6 above lets a quotient of
    // 4.9999999 count as 5 instead of putting a step off to the next frame.
    while (fixedStepsDone_ < due) {
        if (stepsThisFrame == maxFixedStepsPerFrame) {
            fixedStepsDone_ = due;  // too far behind: drop the backlog rather than spiral
            break;
        }
        ++fixedStepsDone_;
        ++stepsThisFrame;
        Time::BeginFixedStep(static_cast<double>(fixedStepsDone_) * step);
        rt.ForEachRunning(Component::kFixedStepHook, [](Component& c) { c.OnFixedStep(); });
        // Systems step after the OnFixedStep hooks, so a force added in a hook acts in this same
        // physics step.
        for (Scene* s : {&rt.CurrentScene(), &rt.KeptScene()})
            s->ForEachSystem([&](SceneSystem& sys) { sys.FixedStep(step); });
        Time::EndFixedStep();
    }

    // 4. Touches.
    TouchInput::Dispatch();
    // 5. Updates.
    rt.ForEachRunning(Component::kUpdateHook, [](Component& c) { c.OnUpdate(); });
    // 6. Timed routines.
    scheduler_->ResumeTimed();
    // 7. Late updates.
    rt.ForEachRunning(Component::kLateUpdateHook, [](Component& c) { c.OnLateUpdate(); });
    // 8. Draw.
    if (!platform_->IsHeadless()) {
        DrawDebug();
        for (auto& hook : drawHooks_) hook();
        platform_->Draw();
    }
    // 9. End-of-frame routines.
    scheduler_->ResumeEndOfFrame();
    // 10. Removal, scene load, quit.
    rt.ApplyDestructions();
    for (Scene* s : {&rt.CurrentScene(), &rt.KeptScene()})
        s->ForEachSystem([](SceneSystem& sys) { sys.FrameEnd(); });
    rt.SetInFrame(false);
    rt.ApplySceneLoad();
    // Comes after the scene load, so a load asked for in the same frame is done before OnAppQuit
    // runs.
    if (quitRequested_) DeliverQuit();
}

void Application::DrawDebug() {
    ScreenDraw::BeginFrame();
    runtime_->ForEachRunning(Component::kDrawDebugHook, [](Component& c) { c.OnDrawDebug(); });
}

void Application::RunFrames(int frames) {
    for (int i = 0; i < frames && !quitDone_; ++i) Frame();
}

void Application::RunSeconds(double seconds) {
    const double end = Time::GameTime() + seconds;
    // The 1e-9 absorbs rounding: sixty deltas of 1/60 can add up to just under 1.0, which would
    // otherwise cost a 61st frame.
    while (!quitDone_ && Time::GameTime() < end - 1e-9) {
        if (Time::TimeScale() <= 0.0f) {  // frozen time never gets there
            Frame();
            return;
        }
        Frame();
    }
}

int Application::Run() {
    while (!quitDone_) Frame();
    return 0;
}

}  // namespace Engine
