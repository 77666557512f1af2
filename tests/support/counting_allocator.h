#pragma once
// Counts every heap allocation of the program that links this (operator new is replaced in
// counting_allocator.cpp, which a program pulls in by calling HeapAllocations).

#include <cstddef>

namespace TestSupport {

std::size_t HeapAllocations();

}  // namespace TestSupport
