#pragma once
// Counts every heap allocation of the benchmark program that includes this header, so a
// benchmark can state how many allocations a frame makes. Include it in the program's one
// source file only: it replaces the global operator new and delete.

#include <cstddef>
#include <cstdlib>
#include <new>

namespace Bench {
inline std::size_t allocations = 0;
}

// Kept out of line so the compiler does not see malloc meet a sized delete and warn of a
// mismatch.
[[gnu::noinline]] void* operator new(std::size_t size) {
    ++Bench::allocations;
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
