#pragma once
// Every heap allocation of the program goes through here and is counted in
// Bench::g_allocations. Include it from a benchmark program's one source file (it defines the
// global operator new). Kept out of line so the compiler does not see malloc meet a sized
// delete and warn of a mismatch.

#include <cstddef>
#include <cstdlib>
#include <new>

namespace Bench {
inline std::size_t g_allocations = 0;
}

[[gnu::noinline]] void* operator new(std::size_t size) {
    ++Bench::g_allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return ::operator new(size);
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    ::operator delete(p);
}
void operator delete(void* p, std::size_t) noexcept {
    ::operator delete(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    ::operator delete(p);
}
