// One steady frame of a running match, for every level and both modes, entered as the program
// enters it: the splash scene (save handler, ads and analytics running), the game scene, the level,
// the mode button. Seven characters, the seeker's catch and hearing scans, the hiders' rescue
// checks, the vision fan and the in-match display. Heap allocations (operator new, malloc, and the
// collision and navigation libraries' allocators) are counted over the measured frames, from twelve
// seconds into the run.
#include <benchmark/benchmark.h>

#include "support/AllocationCounter.h"
#include "support/SplashMatch.h"

namespace peekaboo {
namespace {

void SteadyMatchFrame(benchmark::State& state, GameMode mode) {
    testing::SplashMatch match(static_cast<int>(state.range(0)), mode, "peekaboo-match-bench");
    if (!match.Start()) {
        state.SkipWithError(match.error().c_str());
        return;
    }
    // Past the session milestone ten seconds into the run (a one-off save of the preferences).
    while (match.runSeconds() < 12.0)
        match.Frame();
    // Counted inside the loop: the benchmark library allocates as the loop starts and ends.
    long long frames = 0;
    long long before = 0;
    long long last = 0;
    for (auto _ : state) {
        if (frames == 0) before = testing::AllocationCount();
        match.Frame();
        ++frames;
        last = testing::AllocationCount();
    }
    state.counters["allocs_per_frame"] =
        frames ? static_cast<double>(last - before) / static_cast<double>(frames) : 0;
    state.counters["still_playing"] = match.playing() ? 1 : 0;
}

void BM_HideMatchFrame(benchmark::State& state) {
    SteadyMatchFrame(state, GameMode::Hide);
}
void BM_SeekMatchFrame(benchmark::State& state) {
    SteadyMatchFrame(state, GameMode::Seek);
}
BENCHMARK(BM_HideMatchFrame)->DenseRange(1, 12)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(BM_SeekMatchFrame)->DenseRange(1, 12)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

}  // namespace
}  // namespace peekaboo

BENCHMARK_MAIN();
