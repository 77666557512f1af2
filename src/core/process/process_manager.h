#pragma once
// ProcessManager: runs a list of processes, one step per call of UpdateProcesses.
//
// A step updates every process in launch order, then, by what each one's state is right after
// its Update: a CANCELLED one is dropped (no OnTerminate, no callbacks, no attached processes);
// a TERMINATED one gets OnTerminate and its callbacks at once and is dropped at the end of the
// step — unless OnTerminate or a callback changed its state, which keeps it in the list — and
// its attached processes are launched at the end of the step, so their first Update comes in
// the next step. A process launched from inside an Update joins the list at once and is updated
// in the same step (the loop reads the list's size anew).
//
// No checks beyond a missing process: launching the same process twice puts it twice in the
// list (stepped twice per frame; one removal drops one occurrence).

#include <memory>
#include <vector>

#include "core/process/process.h"

namespace Corvane::Core::Runtime::Process {

class ProcessManager {
public:
    ProcessManager();
    // A manager's processes belong to it alone: copying one would step them twice.
    ProcessManager(const ProcessManager&) = delete;
    ProcessManager& operator=(const ProcessManager&) = delete;

    // Appends the process and starts it (STARTED, OnBegin) at once.
    void LaunchProcess(std::shared_ptr<Process> process);
    void UpdateProcesses(float dt);
    // Forwards the application's pause to every process still running: finished and
    // cancelled ones that wait for removal are skipped.
    void PauseProcesses(bool isPause);

    // What is running, in launch order (for tools and tests).
    const std::vector<std::shared_ptr<Process>>& Processes() const { return processes; }

private:
    void TerminateProcess(const std::shared_ptr<Process>& process);
    void CancelProcess(const std::shared_ptr<Process>& process);
    void UpdateProcessList();

    std::vector<std::shared_ptr<Process>> processes;
    std::vector<std::shared_ptr<Process>> toRemove;
    std::vector<std::shared_ptr<Process>> toStart;
};

}  // namespace Corvane::Core::Runtime::Process
