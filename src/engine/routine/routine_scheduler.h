#pragma once
// RoutineScheduler: starts, stops and resumes routines at their steps of the frame.

#include <coroutine>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/routine/routine.h"

namespace Engine {

class RoutineScheduler {
public:
    RoutineScheduler();
    ~RoutineScheduler();
    static RoutineScheduler& Get();

    // Runs the routine at once up to its first wait. With an owner on an inactive object it
    // does nothing and returns an empty handle.
    RoutineHandle Start(Behaviour* owner, Routine routine);
    // Stopping a routine that is running right now (from inside itself) only marks it; it is
    // dropped at its next wait.
    static void Stop(const std::shared_ptr<RoutineState>& state);

    // Frame steps.
    void ResumeTimed();
    void ResumeEndOfFrame();

    // Awaiters register here.
    void WaitSeconds(RoutineState* state, std::coroutine_handle<> leaf, double seconds);
    void WaitEndOfFrame(RoutineState* state, std::coroutine_handle<> leaf);

private:
    struct Waiting {
        std::shared_ptr<RoutineState> state;
        std::coroutine_handle<> leaf;
        double beginTime;
        std::uint64_t beginFrame;
        double seconds;
    };
    void Run(std::shared_ptr<RoutineState> state, std::coroutine_handle<> leaf);
    static void Finish(RoutineState& state);
    template <class Ready>
    void ResumeList(std::vector<Waiting>& list, Ready ready);

    std::vector<Waiting> timed_;
    std::vector<Waiting> endOfFrame_;
    std::vector<Waiting> scratch_;
    std::vector<Waiting> keep_;
};

// Starts a routine that belongs to no component (it stops only when it ends or is stopped).
RoutineHandle StartRoutine(Routine routine);
void StopRoutine(const RoutineHandle& handle);

}  // namespace Engine
