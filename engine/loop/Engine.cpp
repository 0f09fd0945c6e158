/*
 * Sets up the global state and the world of a run, then drives that world through its phases frame
 * by frame. RunFrame without an argument picks the step, fixed or measured, and hands it to
 * RunFrame(double), which does the work; Run and StepSeconds repeat these. Pause and quit are
 * passed on to the components, with the preference store kept in step.
 */
#include "engine/loop/Engine.h"

#include <cmath>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/RunState.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/Preferences.h"

namespace peekaboo {

Engine::Engine(EngineConfig config) : config_(std::move(config)) {
    Log::SetConsoleEnabled(config_.consoleLog);
    RunState::ResetAll();
    Time::targetFrameRate = config_.targetFrameRate;
    if (config_.seed) {
        Random::InitState(*config_.seed);
    } else {
        Random::InitState(
            static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    }
    Application::Init(config_.dataDir);
    Application::SetUrlOpeningEnabled(!config_.headless);
    world_ = std::make_unique<World>();
    SceneManager::Attach();
    current_ = this;
}

Engine::~Engine() {
    // The world goes first, so the OnDisable and OnDestroy hooks it delivers still find the
    // preference store open.
    world_.reset();
    Preferences::Close();
    if (current_ == this) current_ = nullptr;
}

void Engine::Start(int firstScene) {
    if (!Preferences::Open(Application::persistentDataPath())) {
        Log::Error("The preference store could not be opened; nothing will be kept");
    }
    SceneManager::LoadSceneNow(firstScene);
}

double Engine::frameDt() const {
    return config_.fixedDt;
}

void Engine::RunFrame() {
    if (config_.fixedDt > 0.0) {
        RunFrame(config_.fixedDt);
        return;
    }
    WaitForTargetFrameRate();
    // Read after the wait, so the time slept counts towards dt. The first frame has nothing to
    // measure from and takes 1/60 s.
    auto now = std::chrono::steady_clock::now();
    float dt = hasLastFrame_ ? std::chrono::duration<float>(now - lastFrame_).count() : 1.0f / 60.0f;
    lastFrame_ = now;
    hasLastFrame_ = true;
    // A long stall (debugger, suspended laptop) must not become one giant step.
    RunFrame(static_cast<double>(std::min(dt, 0.1f)));
}

void Engine::WaitForTargetFrameRate() {
#ifndef __EMSCRIPTEN__
    if (Time::targetFrameRate <= 0 || !hasLastFrame_) return;
    auto period = std::chrono::duration<double>(1.0 / Time::targetFrameRate);
    auto due = lastFrame_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(period);
    // At a target of 50 the period is 20 ms, so a frame that took 5 ms sleeps about 15. A late
    // frame has its due time in the past and does not wait, and the lost time is not caught up.
    std::this_thread::sleep_until(due);
#endif
    // In the browser each frame is called from the page's animation frames: a wait would stall it.
}

void Engine::RunFrame(double dt) {
    if (window_) window_->PumpEvents(*this);
    if (beforeFrame) beforeFrame();
    World& w = *world_;
    Time::Advance(dt);
    w.ForEachSystem(&EngineSystem::BeginFrame);
    w.ForEachSystem(&EngineSystem::EarlyUpdate);
    w.RunStartAndUpdate();
    w.RunRoutines();
    w.ForEachSystem(&EngineSystem::PostUpdate);
    w.RunLateUpdate();
    w.ForEachSystem(&EngineSystem::Render);
    // Comes last, so objects destroyed during the frame keep their memory through Render.
    w.EndOfFrame();
}

int Engine::Run(int maxFrames) {
    int frames = 0;
    while (!quitRequested() && (maxFrames < 0 || frames < maxFrames)) {
        RunFrame();
        ++frames;
    }
    return frames;
}

void Engine::StepSeconds(double seconds) {
    // Count whole frames: summing float frame times would drift past the target by one frame.
    double dt = config_.fixedDt > 0.0 ? config_.fixedDt : 0.02;
    // Part of a frame counts as a whole one: 0.05 s at 0.02 is 2.5, so 3 frames run. The 1e-6
    // keeps a quotient a hair above a whole number from adding a frame.
    auto frames = static_cast<long long>(std::ceil(seconds / dt - 1e-6));
    for (long long i = 0; i < frames; ++i)
        RunFrame(dt);
}

void Engine::SetPaused(bool paused) {
    if (Application::isPaused() == paused) return;
    // One wait for a locked store in this moment's saves, however many of them there are.
    if (paused) Preferences::AllowLockWait();
    // Set before the broadcast, so the hooks already read the new state.
    Application::SetPaused(paused);
    world_->BroadcastPause(paused);
}

void Engine::LowMemory() {
    Log::Warning("The system is low on memory");
    Preferences::Save();
}

void Engine::Quit() {
    quitRequested_ = true;
    if (quitDelivered_) return;
    // Set before the broadcast, so a hook that calls Quit again returns above instead of starting
    // a second round.
    quitDelivered_ = true;
    Preferences::AllowLockWait();
    Application::SetQuitting(true);
    world_->BroadcastQuit();
    Preferences::Save();
}

}  // namespace peekaboo
