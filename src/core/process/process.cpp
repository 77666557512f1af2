/*
 * Marks a process STARTED before OnBegin, so a state set there survives, and runs terminate
 * callbacks.
 */
#include "core/process/process.h"

namespace Corvane::Core::Runtime::Process {

void Process::Start() {
    state_ = ProcessState::STARTED;
    OnBegin();
}

void Process::InvokeTerminateCallback() {
    if (TerminateCallback) TerminateCallback();
}

}  // namespace Corvane::Core::Runtime::Process
