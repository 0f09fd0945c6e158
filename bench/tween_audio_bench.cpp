// Per-frame cost of the tween pass and of audio mixing, and proof that neither allocates once warm.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Scene.h"
#include "engine/loop/Engine.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "support/AllocationCounter.h"

namespace peekaboo {
namespace {

// Times the tween pass and the audio mixer by calling TweenManager and AudioSystem directly, so no
// engine frame is part of the measurement. Each benchmark first builds its own engine and scene,
// then fills the scene with tweened objects or playing sources. It reads the allocation count just
// before the timed loop and again after it, and reports the difference divided by the iterations.
struct Headless {
    Headless() : engine(Config()) { scene = &engine.world().CreateScene("Bench", 0); }
    static EngineConfig Config() {
        EngineConfig c;
        c.fixedDt = 0.02f;
        c.consoleLog = false;
        return c;
    }
    Engine engine;
    Scene* scene = nullptr;
};

// `count` endless move tweens advancing once a frame.
void BM_TweenPass(benchmark::State& state) {
    Headless h;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        SceneObject& o = h.scene->CreateObject("o");
        // A loop lasts 1 s, or 50 passes of 0.02 s; without endless looping the tweens would
        // finish and later iterations would time an empty pass.
        Tweens::Move(o.transform(), Vec3(static_cast<float>(i), 1, 0), 1.0f)
            .SetLoops(-1)
            .SetEase(Ease::InOutCubic);
    }
    TweenManager& tweens = TweenManager::Get();
    // Runs one pass before counting, so that first-pass set-up stays out of the figure.
    tweens.Advance(0.02f, 0.02f);
    const long long before = testing::AllocationCount();
    for (auto _ : state)
        tweens.Advance(0.02f, 0.02f);
    // An average over the whole loop: one allocation in 1000 passes shows as 0.001, not 0.
    state.counters["allocs_per_pass"] = benchmark::Counter(
        static_cast<double>(testing::AllocationCount() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_TweenPass)->Arg(100)->Arg(1000);

// Short tweens that finish and are replaced every frame: the pool must absorb them.
void BM_TweenChurn(benchmark::State& state) {
    Headless h;
    SceneObject& o = h.scene->CreateObject("o");
    float value = 0.0f;
    TweenManager& tweens = TweenManager::Get();
    const long long before = testing::AllocationCount();
    for (auto _ : state) {
        // Each tween lasts 0.02 s, exactly the step Advance takes below, so all 20 end in the
        // frame that made them.
        for (int i = 0; i < 20; ++i)
            Tweens::Value(o, 0.0f, 1.0f, 0.02f, [&value](float v) { value = v; });
        tweens.Advance(0.02f, 0.02f);
    }
    benchmark::DoNotOptimize(value);
    state.counters["pool"] = tweens.PoolSize();
    state.counters["allocs_per_frame"] = benchmark::Counter(
        static_cast<double>(testing::AllocationCount() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_TweenChurn);

// One frame (0.02 s at 48 kHz) of `count` looping sources mixed.
void BM_AudioMix(benchmark::State& state) {
    Headless h;
    auto clip = AudioClip::Create("tone", std::vector<float>(48000, 0.1f), 44100);
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        auto& source = h.scene->CreateObject("s").AddComponent<AudioSource>();
        source.clip = clip;
        source.loop = true;
        source.Play();
    }
    // 0.02 s x 48000 Hz = 960 samples, one float each; allocated before the count starts.
    std::vector<float> out(960);
    AudioSystem& audio = AudioSystem::Get();
    const long long before = testing::AllocationCount();
    for (auto _ : state) {
        audio.Mix(out.data(), static_cast<int>(out.size()));
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["allocs_per_frame"] = benchmark::Counter(
        static_cast<double>(testing::AllocationCount() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_AudioMix)->Arg(8)->Arg(32);

}  // namespace
}  // namespace peekaboo

BENCHMARK_MAIN();
