#pragma once
// Replaces the program's global operator new and delete with ones that count every allocation,
// so a test or benchmark can show that steady-state code allocates nothing. Include it in exactly
// one source file of a program; read the count through rf::test::AllocationCount().
#include <atomic>
#include <cstdlib>
#include <new>

namespace rf::test {
inline std::atomic<long> g_allocationCount{0};
inline long AllocationCount() { return g_allocationCount.load(std::memory_order_relaxed); }
}  // namespace rf::test

void* operator new(std::size_t size) {
    rf::test::g_allocationCount.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop
