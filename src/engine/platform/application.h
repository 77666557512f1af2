#pragma once
// Application: runs frames on a Platform. Only one exists at a time; it owns the engine's live
// state (scenes, routines), and destroying it destroys every object (OnDisable, OnDestroy).
//
// Coming to life. A batch of new objects — a scene when it loads, or the copy Instantiate
// makes — first gets OnCreate on all its components, then OnEnable on those enabled on active
// objects; both passes by execution order, then creation order. A copy instantiated while a
// scene is being built joins the scene's batch. OnStart waits for step 2 of the next frame.
//
// Frame order:
//   1. The clock (game time moves at most maxFixedStepsPerFrame fixed steps), then platform
//      events -> input state (pause/resume -> OnAppPause, quit -> quit requested).
//   2. OnStart of every component enabled since the previous frame, in creation order.
//   3. Fixed steps (0 or more, by accumulated game time, at most maxFixedStepsPerFrame):
//      OnFixedStep -> each scene system's FixedStep (physics step, then its contacts). Inside
//      a step, Time reads the step's own time and the fixed step as the delta.
//   4. Touch service: finger down / update / up.
//   5. OnUpdate, by execution order.
//   6. Routines waiting on seconds or the next frame resume.
//   7. OnLateUpdate.
//   8. Draw (nothing headless): the debug drawing pass (DrawDebug), then the draw hooks, then
//      the platform's Draw.
//   9. Routines waiting for the end of the frame resume.
//  10. Objects destroyed during the frame are removed (OnDisable, OnDestroy, detach); then a
//      requested scene load; then, if quit was requested, OnAppQuit.
// The passes of OnFixedStep, OnUpdate, OnLateUpdate and OnDrawDebug each list only the
// components whose class has that hook (Component::FrameHooks); a component registered during
// a frame joins them at step 2 of the next one, at its place by execution and creation order.
//
// Destruction. Anything already being torn down ignores a further destruction request (hooks
// run once each); one asked from a deactivation's OnDisable on the object itself or above it
// waits for step 10. Objects created while a scene unloads are torn down with their hooks too;
// an object kept across loads during an unload survives it.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/platform/platform.h"

namespace Engine {

class Runtime;
class RoutineScheduler;
class HeadlessPlatform;

class Application {
public:
    // No platform: a HeadlessPlatform at 60 fps.
    explicit Application(std::unique_ptr<Platform> platform = nullptr);
    ~Application();
    Application(const Application&) = delete;

    static Application* Current();

    Platform& GetPlatform() { return *platform_; }
    // The platform as a HeadlessPlatform, or nullptr.
    HeadlessPlatform* Headless();

    void Frame();
    void RunFrames(int frames);
    // Runs frames until at least `seconds` of game time have passed (or quit).
    void RunSeconds(double seconds);
    // Runs until quit; returns the exit code.
    int Run();

    // Ends the loop at the end of the current frame; OnAppQuit runs first.
    void Quit();
    bool QuitRequested() const { return quitRequested_; }
    bool HasQuit() const { return quitDone_; }

    // Step 3's cap: a slow frame catches up at most this many physics steps, and its game time
    // advances by at most this many fixed steps.
    int maxFixedStepsPerFrame = 8;

    // The debug drawing pass of step 8: starts the frame's screen drawing (engine/draw) and runs
    // OnDrawDebug of every running component, by execution order. A drawn frame runs it before
    // the draw hooks; tests call it on headless frames to see what would be drawn.
    void DrawDebug();

    // Sees each frame's input as step 1 takes it: the platform's delta, then the screen size
    // and the events (what InputRecording keeps for a replay).
    std::function<void(double delta, glm::ivec2 screen, const std::vector<PlatformEvent>& events)>
        onFrameInput;

    // Observers for step 8 (renderers) — run in the order added.
    void AddDrawHook(std::function<void()> hook) { drawHooks_.push_back(std::move(hook)); }

private:
    void DeliverPause(bool paused);
    void DeliverQuit();

    std::unique_ptr<Platform> platform_;
    std::unique_ptr<RoutineScheduler> scheduler_;
    std::unique_ptr<Runtime> runtime_;
    std::vector<PlatformEvent> events_;
    std::vector<std::function<void()>> drawHooks_;
    std::uint64_t fixedStepsDone_ = 0;
    bool quitRequested_ = false;
    bool quitDone_ = false;
};

}  // namespace Engine
