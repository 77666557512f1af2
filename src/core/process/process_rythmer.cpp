/*
 * Carries the clock choice into copies and hands each frame's delta time to the manager.
 */
#include "core/process/process_rythmer.h"

#include "engine/time/time.h"

namespace Corvane::Core::Runtime::Process {

// Leaving processManager_ out of the initialisers default-constructs it.
ProcessRythmer::ProcessRythmer(const ProcessRythmer& other)
    : Engine::Cloneable<ProcessRythmer>(other), useUnityTime(other.useUnityTime) {}

void ProcessRythmer::OnUpdate() {
    if (useUnityTime) processManager_.UpdateProcesses(Engine::Time::DeltaTime());
}

}  // namespace Corvane::Core::Runtime::Process
