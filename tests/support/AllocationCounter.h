#pragma once

namespace peekaboo::testing {

// Heap allocations made by the program since it started: operator new, malloc and the collision and
// navigation libraries' own allocators. A benchmark that calls this gets the counting operator new
// of AllocationCounter.cpp linked in.
long long AllocationCount();
// Calls of operator new alone, for code that shares the process with a C library's own allocations
// (a GL driver) that the game does not make.
long long OperatorNewCount();

}  // namespace peekaboo::testing
