#pragma once

namespace peekaboo::testing {

// Heap allocations made by the program since it started: operator new, malloc and the collision and
// navigation libraries' own allocators. A benchmark that calls this gets the counting operator new
// of AllocationCounter.cpp linked in.
long long AllocationCount();

}  // namespace peekaboo::testing
