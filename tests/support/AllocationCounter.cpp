#include "support/AllocationCounter.h"

#include <bullet/LinearMath/btAlignedAllocator.h>
#include <recastnavigation/DetourAlloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<long long> allocations{0};

void* Counted(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
void* CountedBullet(size_t size) {
    return Counted(size);
}
void* CountedDetour(size_t size, dtAllocHint) {
    return Counted(size);
}
void Release(void* p) {
    std::free(p);
}

// Bullet and Detour bypass operator new; route them through the counter too.
const bool hooked = [] {
    btAlignedAllocSetCustom(&CountedBullet, &Release);
    dtAllocSetCustom(&CountedDetour, &Release);
    return true;
}();

}  // namespace

namespace peekaboo::testing {
long long AllocationCount() {
    (void)hooked;
    return allocations.load(std::memory_order_relaxed);
}
}  // namespace peekaboo::testing

void* operator new(std::size_t size) {
    if (void* p = Counted(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    if (void* p = Counted(size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
