// The frame in which the game scene is built, entered as the program enters it: a fresh headless
// engine runs the splash scene (save handler, ads, analytics) until it moves on to the game scene
// and its start screen shows with the player's level loaded. The longest frame of the way there is
// the hitch a player sees; it is timed the first time in the process, as a player meets it (what
// the game makes once, such as the music, is made in that frame). Ratio: that frame against 20 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/loop/Engine.h"
#include "engine/ui/UiButton.h"
#include "game/match/GameFlow.h"
#include "game/scenes/GameScenes.h"

namespace peekaboo {
namespace {

constexpr double kGoalMs = 20.0;

void BM_GameSceneBuildFrame(benchmark::State& state) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("peekaboo-scene-bench-" + std::to_string(::getpid()));
    double longest = 0.0;
    double total = 0.0;
    for (auto _ : state) {
        std::filesystem::remove_all(dir);
        SceneManager::ClearRegistry();
        EngineConfig config;
        config.fixedDt = 0.02;
        config.seed = 3;
        config.dataDir = dir.string();
        config.consoleLog = false;
        auto engine = std::make_unique<Engine>(config);
        RegisterGameScenes();
        engine->Start(0);
        const auto ready = [] {
            const GameFlow* flow = World::Get().FindObjectOfType<GameFlow>();
            return flow && flow->state.levelInstance && UiButton::Find("hide");
        };
        longest = 0.0;
        total = 0.0;
        for (int frame = 0; frame < 3000 && !ready(); ++frame) {
            const auto begin = std::chrono::steady_clock::now();
            engine->RunFrame();
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
            longest = std::max(longest, ms);
            total += ms;
        }
        if (!ready()) state.SkipWithError("the splash never reached the start screen");
        state.SetIterationTime(longest / 1000.0);
        engine.reset();
    }
    std::filesystem::remove_all(dir);
    state.counters["longest_frame_ms"] = longest;
    state.counters["frames_total_ms"] = total;
    state.counters["ratio_to_goal"] = longest / kGoalMs;
}
// Once: a second engine in the same process would find what is made once already made.
BENCHMARK(BM_GameSceneBuildFrame)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace peekaboo

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    peekaboo::Log::SetConsoleEnabled(false);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
