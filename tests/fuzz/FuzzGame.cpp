/*
 * Builds one headless game per process and advances it frame by frame for the fuzz targets. The
 * first Get() does the slow start-up, and later calls return the same game with whatever state
 * earlier inputs left in it.
 */
#include "FuzzGame.h"

#include <unistd.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "game/scenes/GameScenes.h"

namespace peekaboo::fuzz {

void QuietLog() {
    Log::SetConsoleEnabled(false);
}

FuzzGame& FuzzGame::Get() {
    static FuzzGame game;
    return game;
}

FuzzGame::FuzzGame() {
    QuietLog();
    dataDir_ =
        (std::filesystem::temp_directory_path() / ("peekaboo-fuzz-" + std::to_string(getpid()))).string();
    // A process id can be reused, so a folder left under the same name is cleared first.
    std::filesystem::remove_all(dataDir_);
    EngineConfig config;
    config.headless = true;
    config.fixedDt = 0.02;
    config.seed = 1;
    config.dataDir = dataDir_;
    config.consoleLog = false;
    engine_ = std::make_unique<Engine>(config);
    RegisterGameScenes();
    engine_->Start(0);
    // Past the splash scene's wait into the game scene.
    Step(400);
}

void FuzzGame::Step(int frames) {
    // A requested quit ends the loop early, so fewer frames than asked may run.
    for (int i = 0; i < frames && !engine_->quitRequested(); ++i)
        engine_->RunFrame();
}

}  // namespace peekaboo::fuzz
