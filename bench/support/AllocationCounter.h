#pragma once

// Steady play must not allocate. A benchmark program includes this header once: it replaces the global
// operator new/delete so every allocation of the process is counted, and AllocationCount() reads the total.

#include <atomic>
#include <cstdlib>
#include <new>

namespace benchsupport {
inline std::atomic<long> g_Allocations{0};
inline long AllocationCount() { return g_Allocations.load(std::memory_order_relaxed); }
}  // namespace benchsupport

void* operator new(std::size_t size) {
    benchsupport::g_Allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
// GCC takes malloc/free in a replaced operator new/delete for a mismatch; here they are the pair.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop
