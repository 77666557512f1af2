#include "core/process/process_manager.h"

#include <algorithm>
#include <cassert>

namespace Corvane::Core::Runtime::Process {

ProcessManager::ProcessManager() {
    // Room for the usual load, so launching does not reallocate mid-game.
    processes.reserve(100);
    toRemove.reserve(20);
    toStart.reserve(20);
}

void ProcessManager::LaunchProcess(std::shared_ptr<Process> process) {
    assert(process && "LaunchProcess: pass a process; a missing one cannot be stepped");
    if (!process) return;
    Process& p = *process;
    processes.push_back(std::move(process));
    p.Start();
}

void ProcessManager::UpdateProcesses(float dt) {
    // Index and size are read anew on every turn: an Update may launch processes, which land
    // at the end and are stepped in this same pass. The element is copied out before the call
    // because the vector may reallocate under it.
    for (std::size_t i = 0; i < processes.size(); ++i) {
        std::shared_ptr<Process> p = processes[i];
        p->Update(dt);
        switch (p->State()) {
            case ProcessState::CANCELLED:
                CancelProcess(p);
                break;
            case ProcessState::TERMINATED:
                TerminateProcess(p);
                break;
            default:
                break;
        }
    }
    UpdateProcessList();
}

void ProcessManager::TerminateProcess(const std::shared_ptr<Process>& process) {
    process->OnTerminate();
    process->InvokeTerminateCallback();
    if (process->State() == ProcessState::TERMINATED) toRemove.push_back(process);
    for (const auto& next : process->Attached())
        if (next) toStart.push_back(next);
}

void ProcessManager::CancelProcess(const std::shared_ptr<Process>& process) {
    toRemove.push_back(process);
}

void ProcessManager::UpdateProcessList() {
    // Swapped out first: an OnBegin below may launch processes or even run a nested step, and
    // neither may disturb the lists being walked here.
    std::vector<std::shared_ptr<Process>> removing;
    removing.swap(toRemove);
    for (const auto& p : removing) {
        auto it = std::find(processes.begin(), processes.end(), p);
        if (it != processes.end()) processes.erase(it);
    }
    removing.clear();
    toRemove.swap(removing);  // keep the reserved room

    std::vector<std::shared_ptr<Process>> starting;
    starting.swap(toStart);
    for (auto& p : starting) LaunchProcess(p);
    starting.clear();
    if (toStart.empty()) toStart.swap(starting);
}

void ProcessManager::PauseProcesses(bool isPause) {
    for (std::size_t i = 0; i < processes.size(); ++i) {
        std::shared_ptr<Process> p = processes[i];
        if (p->State() == ProcessState::TERMINATED || p->State() == ProcessState::CANCELLED)
            continue;
        p->Pause(isPause);
    }
}

}  // namespace Corvane::Core::Runtime::Process
