// Frame cost on screen: a running match drawn at 540 x 960 (with the sun's shadows and multisampling,
// and without for comparison) and at 1080 x 1920, against a frame that only clears, in the same run
// and window, and the time from start-up to the first drawn splash frame. Run under
// xvfb-run (Mesa's software renderer) or on a desktop; without a display a private Xvfb is started.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/loop/Engine.h"
#include "engine/loop/GameWindow.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/XvfbDisplay.h"
#include "engine/render/gles/GlesDevice.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiPainter.h"
#include "game/scenes/GameScenes.h"

namespace peekaboo {
namespace {

std::string DataDir() {
    const auto dir = std::filesystem::temp_directory_path() / "peekaboo-render-bench";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

std::unique_ptr<Engine> StartGame() {
    SceneManager::ClearRegistry();
    EngineConfig config;
    config.headless = false;
    config.fixedDt = 0.02f;
    config.seed = 1;
    config.dataDir = DataDir();
    config.consoleLog = false;
    auto engine = std::make_unique<Engine>(config);
    if (!GameWindow::Attach(*engine)) return nullptr;
    UiPainter::Install();
    RegisterGameScenes();
    engine->Start(0);
    return engine;
}

GlesDevice* Gles() {
    return dynamic_cast<GlesDevice*>(&RenderSystem::Get().device());
}

void BM_StartupToFirstSplashFrame(benchmark::State& state) {
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        auto engine = StartGame();
        if (!engine) {
            state.SkipWithError("no window");
            return;
        }
        engine->RunFrame();
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - begin).count());
        engine.reset();
    }
}
BENCHMARK(BM_StartupToFirstSplashFrame)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// One engine for the match and clear-only cases, so both draw into the same window.
Engine* MatchEngine() {
    static std::unique_ptr<Engine> engine = [] {
        auto e = StartGame();
        if (!e) return e;
        // Through the splash to the start screen and into a Seek match (past its first-time
        // tutorial page and its countdown). The player's seeker stands still, so nobody is caught
        // and the match runs its full 30 s while the frames are measured.
        const auto pressable = [](const char* id) {
            UiButton* b = UiButton::Find(id);
            return b && b->IsPressable() ? b : nullptr;
        };
        bool chosen = false;
        for (int i = 0; i < 1000 && !chosen; ++i) {
            e->RunFrame();
            if (UiButton* seek = pressable("seek")) chosen = seek->Click();
        }
        for (int i = 0; i < 100; ++i) {
            e->RunFrame();
            if (UiButton* go = pressable("letgo")) go->Click();
        }
        if (!chosen) return std::unique_ptr<Engine>();
        e->StepSeconds(7.0);
        return e;
    }();
    return engine.get();
}

bool MatchOver() {
    for (const char* id : {"win.replay", "lose.replay", "seek"}) {
        if (UiButton* b = UiButton::Find(id); b && b->IsPressable()) return true;
    }
    return false;
}

// Sets the window's size in window units and lets the game see the change.
void Resize(Engine& engine, int width, int height) {
    SDL_SetWindowSize(Gles()->window().native(), width, height);
    for (int i = 0; i < 3; ++i)
        engine.RunFrame();
}

// Arguments: window width and height, sun shadows on (1) or off (0), samples a pixel.
void BM_MatchFrame(benchmark::State& state) {
    Engine* engine = MatchEngine();
    if (!engine || !Gles() || MatchOver()) {
        state.SkipWithError("no window, or no match running");
        return;
    }
    RenderSettings& settings = RenderSystem::Get().settings;
    const bool shadows = settings.shadows;
    Resize(*engine, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    settings.shadows = state.range(2) != 0;
    Gles()->SetScreenSamples(static_cast<int>(state.range(3)));
    const auto begin = std::chrono::steady_clock::now();
    for (auto _ : state)
        engine->RunFrame();
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count() /
        static_cast<double>(state.iterations());
    // Judged against 8 ms a frame at 540 x 960 and 16 ms at 1080 x 1920 (with shadows and 4 samples).
    state.counters["ratio_to_goal"] = ms / (state.range(0) > 540 ? 16.0 : 8.0);
    state.counters["draw_calls"] = RenderSystem::Get().device().lastFrame().drawCalls;
    state.counters["samples"] = Gles()->screenSamples();
    settings.shadows = shadows;
    Gles()->SetScreenSamples(4);
    Resize(*engine, 540, 960);
    if (MatchOver()) state.SkipWithError("the match ended while it was measured");
}
// 5 x 40 frames are 4 s of the match for each case; the match lasts 30 s.
BENCHMARK(BM_MatchFrame)
    ->ArgNames({"w", "h", "shadows", "samples"})
    ->Args({540, 960, 1, 4})
    ->Args({540, 960, 1, 1})
    ->Args({540, 960, 0, 4})
    ->Args({540, 960, 0, 1})
    ->Args({1080, 1920, 1, 4})
    ->UseRealTime()
    ->Iterations(40)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

// Argument: window width and height.
void BM_ClearOnlyFrame(benchmark::State& state) {
    Engine* engine = MatchEngine();
    if (!engine || !Gles()) {
        state.SkipWithError("no window");
        return;
    }
    Resize(*engine, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    Window& window = Gles()->window();
    for (auto _ : state) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, window.drawableWidth(), window.drawableHeight());
        glClearColor(0.4f, 0.7f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        window.SwapBuffers();
    }
    Resize(*engine, 540, 960);
}
BENCHMARK(BM_ClearOnlyFrame)
    ->ArgNames({"w", "h"})
    ->Args({540, 960})
    ->Args({1080, 1920})
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace peekaboo

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    peekaboo::Log::SetConsoleEnabled(false);
    if (!peekaboo::testing::XvfbDisplay::Ensure()) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
