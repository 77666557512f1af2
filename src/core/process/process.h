#pragma once
// Process: one cooperative task stepped by a ProcessManager once per frame. Processes are plain
// objects, shared between the manager that runs them and whoever launched them (and the
// processes they are attached to), so they live as long as anything still refers to them.
//
// How a concrete process ends itself: it calls SetState(TERMINATED) or SetState(CANCELLED),
// normally inside its Update. SetState is protected: only the process itself (and the manager,
// which launches it) writes its state; everyone else reads State().
//
// How callbacks are added: AddTerminateCallback(fn), any number of times, from inside or
// outside the process; they run in the order added when the manager terminates the process
// (after OnTerminate). A cancelled process runs none of them.

#include <memory>
#include <vector>

#include "core/process/on_terminate_callback.h"
#include "core/process/process_state.h"

namespace Corvane::Core::Runtime::Process {

class ProcessManager;

class Process {
public:
    Process() = default;
    virtual ~Process() = default;
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    // The frame step, with the frame's elapsed seconds. Called whatever the state is: the
    // manager looks at the state only after the call.
    virtual void Update(float dt) = 0;
    virtual void Pause(bool isPause) = 0;
    virtual void OnBegin() = 0;
    virtual void OnTerminate() = 0;

    ProcessState State() const { return state_; }

    // Processes launched when this one terminates, in list order. Fill it before the
    // process terminates; a cancelled process launches none of them.
    std::vector<std::shared_ptr<Process>>& Attached() { return attached_; }
    const std::vector<std::shared_ptr<Process>>& Attached() const { return attached_; }

    void AddTerminateCallback(OnTerminateCallback::Fn fn) { TerminateCallback += std::move(fn); }

    // A plain operation, not a frame hook: State <- STARTED, then OnBegin().
    void Start();
    // Runs the terminate callbacks, if any were added.
    void InvokeTerminateCallback();

protected:
    void SetState(ProcessState state) { state_ = state; }

private:
    OnTerminateCallback TerminateCallback;
    ProcessState state_ = ProcessState::CREATED;
    std::vector<std::shared_ptr<Process>> attached_;
};

}  // namespace Corvane::Core::Runtime::Process
