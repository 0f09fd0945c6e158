#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/World.h"
#include "engine/platform/AppLifecycle.h"
#include "engine/platform/Window.h"

namespace peekaboo {

struct EngineConfig {
    bool headless = true;
    // Seconds a frame advances; 0 measures real time and honours Time::targetFrameRate.
    double fixedDt = 0.0;
    std::optional<std::uint64_t> seed;
    std::string dataDir;
    // Keep the console log (tests turn it off).
    bool consoleLog = true;
    // Frames a second the loop paces itself to when it measures real time; -1: as fast as the
    // platform likes. Becomes Time::targetFrameRate of the run.
    int targetFrameRate = -1;
};

// The frame loop. Owns the World; runs frames headless or, once a window back end is attached,
// windowed.
//
// One frame: Time advances -> systems' BeginFrame -> EarlyUpdate -> Start and Update ->
// routines -> systems' PostUpdate -> LateUpdate -> Render -> end of frame (deferred destruction,
// scene loads).
class Engine final : public AppLifecycle {
  public:
    explicit Engine(EngineConfig config);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* Current() { return current_; }

    // Opens the preference store and loads the first scene at once.
    void Start(int firstScene = 0);

    // One frame of the configured length (fixed, or measured since the previous frame).
    void RunFrame();
    void RunFrame(double dt);
    // Frames until a quit is asked for or maxFrames have run (negative: no limit). Returns the
    // number of frames run.
    int Run(int maxFrames = -1);
    void StepSeconds(double seconds);

    // App lifecycle as the platform delivers it.
    void SetPaused(bool paused) override;
    // Delivers OnApplicationQuit, then writes the preference store. Idempotent.
    void Quit() override;
    // Writes the preference store, in case the system ends the app next.
    void LowMemory() override;
    bool quitRequested() const { return quitRequested_ || world_->quitRequested(); }
    void RequestQuit() { quitRequested_ = true; }

    World& world() { return *world_; }
    const EngineConfig& config() const { return config_; }
    double frameDt() const;

    // The window the game is shown in, owned with its context by the engine from here on (the
    // graphics device drawing into it keeps it too); its events are delivered before every frame.
    void AttachWindow(std::shared_ptr<Window> window) { window_ = std::move(window); }
    Window* window() const { return window_.get(); }

    // Called at the start of every frame before anything else but the window's events (automation).
    std::function<void()> beforeFrame;

  private:
    void WaitForTargetFrameRate();

    static inline Engine* current_ = nullptr;

    EngineConfig config_;
    // Declared before the world, so it outlives the world's graphics device.
    std::shared_ptr<Window> window_;
    std::unique_ptr<World> world_;
    bool quitRequested_ = false;
    bool quitDelivered_ = false;
    std::chrono::steady_clock::time_point lastFrame_;
    bool hasLastFrame_ = false;
};

}  // namespace peekaboo
