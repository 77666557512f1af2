#pragma once
// ProcessState: where a cooperative process is in its life. Stored as 32 bits because saved
// tools and other games of the package read the numeric values.

#include <cstdint>

namespace Corvane::Core::Runtime::Process {

enum class ProcessState : std::int32_t {
    CREATED = 0,     // constructed, not launched yet
    STARTED = 1,     // launched: stepped every frame by its manager
    TERMINATED = 2,  // ended normally: OnTerminate, callbacks, then the attached processes run
    CANCELLED = 3,   // ended without any of that
};

}  // namespace Corvane::Core::Runtime::Process
