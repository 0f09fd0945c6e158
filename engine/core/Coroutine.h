#pragma once

// The coroutine types routines are built from, under one name. The browser build's standard
// library (Emscripten's libc++ of clang 14) has them only as the Coroutines TS, in
// std::experimental; the compiler accepts either.
#if __has_include(<coroutine>)
#include <coroutine>
namespace peekaboo::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace peekaboo::coro
#else
#include <experimental/coroutine>
namespace peekaboo::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace peekaboo::coro
#endif
