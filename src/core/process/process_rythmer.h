#pragma once
// ProcessRythmer: a behaviour that owns a ProcessManager and steps it every frame with the
// engine's (time-scaled) frame time. With useUnityTime off it never steps the manager: the
// owner then drives ProcessManager().UpdateProcesses itself, with its own clock.

#include "core/process/process_manager.h"
#include "engine/scene/component.h"

namespace Corvane::Core::Runtime::Process {

class ProcessRythmer : public Engine::Cloneable<ProcessRythmer> {
public:
    ProcessRythmer() = default;
    // A copy (an instantiated template) gets its own, empty manager: processes are not part
    // of what a template describes.
    ProcessRythmer(const ProcessRythmer& other);

    // Drive the manager with the engine's frame time. No scene places a rythmer; whoever adds
    // one sets this (the tests try both).
    bool useUnityTime = true;

    ::Corvane::Core::Runtime::Process::ProcessManager& ProcessManager() { return processManager_; }

    void OnUpdate() override;

private:
    ::Corvane::Core::Runtime::Process::ProcessManager processManager_;
};

}  // namespace Corvane::Core::Runtime::Process
