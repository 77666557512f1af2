#pragma once
// How many cores this process may run on: the CPU affinity mask counts (taskset, a container's
// cpuset), not the number the machine has. The default number of workers of anything that
// spreads work over cores.

namespace Engine {

// At least 1.
unsigned UsableCores();

}  // namespace Engine
