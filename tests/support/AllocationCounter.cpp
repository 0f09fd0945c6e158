#include "support/AllocationCounter.h"

#include <bullet/LinearMath/btAlignedAllocator.h>
#include <recastnavigation/DetourAlloc.h>

#include <atomic>
#include <cstddef>
#include <new>

// The C library's own allocator, under the names it exports beside malloc and free.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void __libc_free(void* p);
}

namespace {

std::atomic<long long> allocations{0};

void Count() {
    allocations.fetch_add(1, std::memory_order_relaxed);
}
void* Counted(std::size_t size) {
    Count();
    return __libc_malloc(size ? size : 1);
}
void* CountedBullet(size_t size) {
    return Counted(size);
}
void* CountedDetour(size_t size, dtAllocHint) {
    return Counted(size);
}
void Release(void* p) {
    __libc_free(p);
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
    Release(p);
}
void operator delete(void* p, std::size_t) noexcept {
    Release(p);
}
void operator delete[](void* p) noexcept {
    Release(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    Release(p);
}

// C code and the libraries (SDL, SQLite, the C++ library) call malloc directly: count that too.
extern "C" {
void* malloc(std::size_t size) {
    Count();
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) {
    Count();
    return __libc_calloc(count, size);
}
void* realloc(void* p, std::size_t size) {
    Count();
    return __libc_realloc(p, size);
}
void free(void* p) {
    __libc_free(p);
}
}
