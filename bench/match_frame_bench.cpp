// One steady frame of a running Hide-mode match in the real game scene, headless: seven
// characters on the first level, the seeker's catch and hearing scans, the hiders' rescue checks,
// the vision fan and the in-match display. The hiders are shielded from capture and the clock is
// wound back every frame, so every measured frame is alike; heap allocations are counted once the
// match has run for a second. Also: loading a level (template, navigation data already baked,
// characters).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/loop/Engine.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/UiButton.h"
#include "game/characters/Hider.h"
#include "game/data/ConstManager.h"
#include "game/match/CharacterManager.h"
#include "game/match/GameFlow.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/GameScenes.h"
#include "support/AllocationCounter.h"

namespace peekaboo {
namespace {

struct MatchRun {
    std::string dir = (std::filesystem::temp_directory_path() / "peekaboo-match-bench").string();
    Engine engine{[this] {
        std::filesystem::remove_all(dir);
        EngineConfig c;
        c.fixedDt = 0.02;
        c.seed = 3;
        c.dataDir = dir;
        c.consoleLog = false;
        return c;
    }()};
    GameFlow* flow = nullptr;

    MatchRun() {
        RegisterGameScenes();
        Preferences::Open(dir);
        // Straight into the game scene; the tutorial has been seen.
        Preferences::SetInt(ConstManager::HideMode, 1);
        SceneManager::LoadSceneNow(GameScene::kBuildIndex);
        engine.StepSeconds(1.0);
        flow = World::Get().FindObjectOfType<GameFlow>();
    }
    ~MatchRun() { std::filesystem::remove_all(dir); }

    bool StartHideMatch() {
        UiButton* hide = UiButton::Find("hide");
        if (!flow || !hide || !hide->Click()) return false;
        for (int i = 0; i < 2000 && !flow->isCountdownPlayingTime; ++i)
            engine.RunFrame();
        for (const auto& h : CharacterManager::Instance().hiders) {
            if (h) h->canBeCaught = false;
        }
        return flow->isCountdownPlayingTime;
    }
    void KeepRunning() { flow->time = 1000.0f; }
};

void BM_SteadyMatchFrame(benchmark::State& state) {
    MatchRun run;
    if (!run.StartHideMatch()) {
        state.SkipWithError("the match did not start");
        return;
    }
    for (int i = 0; i < 50; ++i) {  // the first second of the match
        run.KeepRunning();
        run.engine.RunFrame();
    }
    // Counted inside the loop: the benchmark library allocates as the loop starts and ends.
    long long frames = 0;
    long long before = 0;
    long long last = 0;
    for (auto _ : state) {
        if (frames == 0) before = testing::AllocationCount();
        run.KeepRunning();
        run.engine.RunFrame();
        ++frames;
        last = testing::AllocationCount();
    }
    long long allocations = last - before;
    state.counters["allocs_per_frame"] =
        frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0;
    state.counters["still_playing"] = run.flow->isPlaying && !run.flow->gameEnd ? 1 : 0;
}
BENCHMARK(BM_SteadyMatchFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_LoadLevel(benchmark::State& state) {
    MatchRun run;
    if (!run.flow) {
        state.SkipWithError("no game scene");
        return;
    }
    run.flow->ClearLevel();
    run.flow->LoadLevel();  // bakes the level's navigation data once
    for (auto _ : state) {
        run.flow->ClearLevel();
        run.flow->LoadLevel();
        state.PauseTiming();
        run.engine.RunFrame();  // lets the cleared level's objects go
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadLevel)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace peekaboo

BENCHMARK_MAIN();
