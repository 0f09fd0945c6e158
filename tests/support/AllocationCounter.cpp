/*
 * Replaces the global operator new and delete and the malloc family with versions that bump
 * relaxed atomic counters and hand the work to the C library's own allocator. Operator new calls
 * `__libc_malloc` rather than the `malloc` defined below, so one request is counted once. Frees
 * are not counted, so both totals only grow; a caller measures a stretch of code by the difference
 * between two readings.
 */
#include "support/AllocationCounter.h"

#include <bullet/LinearMath/btAlignedAllocator.h>
#include <recastnavigation/DetourAlloc.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

// The C library's own allocator, under the names it exports beside malloc and free.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void __libc_free(void* p);
}

namespace {

// Constant-initialized, so allocations made while other files' statics are being set up are
// counted and not wiped by a later initializer.
std::atomic<long long> allocations{0};
std::atomic<long long> newCalls{0};

void Count() {
    allocations.fetch_add(1, std::memory_order_relaxed);
}
void* Counted(std::size_t size) {
    Count();
    // A zero size asks for one byte: operator new must return a non-null pointer even then, and a
    // null from here would be taken for exhausted memory.
    return __libc_malloc(size ? size : 1);
}
void* CountedNew(std::size_t size) {
    newCalls.fetch_add(1, std::memory_order_relaxed);
    return Counted(size);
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
    // Allocate and free functions are set as a pair, so a block from `__libc_malloc` goes back to
    // `__libc_free`.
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
// Each operator new adds to both counters, so this figure is a part of AllocationCount, not an
// addition to it.
long long OperatorNewCount() {
    return newCalls.load(std::memory_order_relaxed);
}
}  // namespace peekaboo::testing

void* operator new(std::size_t size) {
    if (void* p = CountedNew(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    if (void* p = CountedNew(size)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return CountedNew(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return CountedNew(size);
}
// Does its own counting because `aligned_alloc` does not pass through Counted. That call wants a
// size that is a multiple of the alignment, so the size is rounded up: 20 bytes at alignment 16
// gives (20 + 15) / 16 * 16 = 32.
void* operator new(std::size_t size, std::align_val_t align) {
    newCalls.fetch_add(1, std::memory_order_relaxed);
    Count();
    const auto a = static_cast<std::size_t>(align);
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return operator new(size, align);
}
// Aligned blocks need no release of their own, since `free` accepts what `aligned_alloc` returns.
void operator delete(void* p, std::align_val_t) noexcept {
    Release(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    Release(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    Release(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    Release(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    Release(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    Release(p);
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
    // Every call counts as one allocation, even when the block is resized in place.
    Count();
    return __libc_realloc(p, size);
}
void free(void* p) {
    __libc_free(p);
}
}
