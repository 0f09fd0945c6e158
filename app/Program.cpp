#include "app/Program.h"

#include <signal.h>
#include <atomic>

#include <csignal>
#include <iostream>
#include <memory>

#include "app/automation/AutomationServer.h"
#include "app/automation/GameCommands.h"
#include "app/automation/InputCommands.h"
#include "app/automation/ServiceCommands.h"

#include "engine/audio/AudioSystem.h"
#include "engine/audio/SdlAudioDevice.h"
#include "engine/core/Log.h"
#include "engine/loop/Engine.h"
#include "engine/loop/GameWindow.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/KeyboardStick.h"
#include "engine/ui/UiPainter.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/scenes/GameScenes.h"

namespace peekaboo {

namespace {

std::atomic<bool> quitSignal{false};

void OnSignal(int) {
    quitSignal.store(true);
}

// Without SA_RESTART, so a signal also ends a wait for input with EINTR.
void InstallStopSignals() {
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

}  // namespace

std::unique_ptr<Engine> StartGame(const CommandLine& options) {
    EngineConfig config;
    config.headless = options.headless;
    config.fixedDt = options.fixedDt;
    // The automation protocol steps a fixed 0.02 s unless told otherwise, so its runs repeat.
    if (options.automation && config.fixedDt <= 0.0) config.fixedDt = 0.02;
    config.seed = options.seed;
    config.dataDir = options.dataDir;
    // The game's pace from the first frame, so that a run measured in real time counts the
    // splash's seconds as a phone would.
    config.targetFrameRate = 50;
    auto engine = std::make_unique<Engine>(config);
    // On screen unless told otherwise; without a window the game goes on headless.
    if (!options.headless && GameWindow::Attach(*engine)) {
        UiPainter::Install();
        KeyboardStick::Install();
        if (auto speakers = SdlAudioDevice::Create()) AudioSystem::Get().SetDevice(std::move(speakers));
    }
    if (!options.screenshot.empty())
        RenderSystem::Get().ScheduleScreenshot(options.screenshot, options.screenshotAt);
    AutoPlayer::enabled = options.autoplay;
    RegisterGameScenes();
    engine->Start(0);
    return engine;
}

std::unique_ptr<AutomationServer> MakeAutomationServer(Engine& engine,
                                                       std::unique_ptr<LogCapture> startupLog) {
    auto server = std::make_unique<AutomationServer>(engine, std::move(startupLog));
    RegisterInputCommands(*server);
    RegisterGameCommands(*server);
    RegisterServiceCommands(*server);
    return server;
}

int RunProgram(const CommandLine& options) {
    InstallStopSignals();
    // The protocol's `log` returns every line from the start, start-up errors included.
    std::unique_ptr<LogCapture> startupLog = options.automation ? std::make_unique<LogCapture>() : nullptr;
    std::unique_ptr<Engine> game = StartGame(options);
    Engine& engine = *game;

    if (options.automation) {
        auto server = MakeAutomationServer(engine, std::move(startupLog));
        server->SetStopFlag(&quitSignal);
        return server->Run(std::cin, std::cout);
    }

    int frames = 0;
    while (!engine.quitRequested() && (options.frames < 0 || frames < options.frames)) {
        if (quitSignal.load()) break;
        engine.RunFrame();
        ++frames;
    }
    // A signal, the frame limit and a quit from inside the game all end as a quit does: saved.
    engine.Quit();
    Log::Info("Stopped after {} frames", frames);
    return 0;
}

}  // namespace peekaboo
