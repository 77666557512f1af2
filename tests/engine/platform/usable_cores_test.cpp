// The cores a process may use follow its affinity mask (taskset, a container's cpuset), which
// std::thread::hardware_concurrency() ignores.

#include "engine/platform/usable_cores.h"

#include <gtest/gtest.h>
#include <sched.h>

#include <vector>

// Compares UsableCores() with the calling thread's own affinity mask, then narrows that mask to
// one and then two cores, expecting the count to follow each time, and finally puts the original
// mask back.
TEST(UsableCores, FollowTheAffinityMask) {
    cpu_set_t original;
    ASSERT_EQ(sched_getaffinity(0, sizeof original, &original), 0);
    EXPECT_EQ(Engine::UsableCores(), static_cast<unsigned>(CPU_COUNT(&original)));

    std::vector<int> allowed;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
        if (CPU_ISSET(cpu, &original)) allowed.push_back(cpu);
    }
    for (std::size_t n : {std::size_t{1}, std::size_t{2}}) {
        // With a single allowed core the two-core case is skipped, as allowed[1] would not exist.
        if (n > allowed.size()) continue;
        SCOPED_TRACE(n);
        cpu_set_t fewer;
        CPU_ZERO(&fewer);
        for (std::size_t i = 0; i < n; ++i) CPU_SET(allowed[i], &fewer);
        ASSERT_EQ(sched_setaffinity(0, sizeof fewer, &fewer), 0);
        EXPECT_EQ(Engine::UsableCores(), n);
    }
    ASSERT_EQ(sched_setaffinity(0, sizeof original, &original), 0);
}
