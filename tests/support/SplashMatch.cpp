/*
 * Drives a headless engine from the splash scene into a running match and then holds it there.
 * Start must succeed before Frame is called, because it finds the GameFlow that Frame writes to
 * without a null check. Both advance the engine through Step, which also adds up the game time. A
 * failed Start leaves its reason in error_.
 */
#include "support/SplashMatch.h"

#include <unistd.h>
#include <cstdlib>

#include <filesystem>
#include <string>
#include <utility>

#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/UiButton.h"
#include "game/characters/CharacterManager.h"
#include "game/characters/Hider.h"
#include "game/data/ConstManager.h"
#include "game/data/UserData.h"
#include "game/match/GameFlow.h"
#include "game/scenes/GameScenes.h"

namespace peekaboo::testing {

namespace {

// Game time, not wall-clock time: the wait adds up frameDt for each frame run.
constexpr double kSplashSeconds = 30.0;
constexpr int kCountdownFrames = 2000;

}  // namespace

SplashMatch::SplashMatch(int level, GameMode mode, const std::string& dataDirName)
    : level_(level),
      mode_(mode),
      dir_((std::filesystem::temp_directory_path() / (dataDirName + "-" + std::to_string(::getpid())))
               .string()) {
    // The process id keeps concurrent runs apart, but a reused id could find an old folder, and a
    // leftover save would change the start.
    std::filesystem::remove_all(dir_);
    EngineConfig c;
    c.fixedDt = 0.02;
    c.seed = 3;
    c.dataDir = dir_;
    c.consoleLog = std::getenv("PEEKABOO_BENCH_LOG") != nullptr;
    engine_ = std::make_unique<Engine>(c);
}

SplashMatch::~SplashMatch() {
    // The engine goes before its data folder; left to member destruction, it would outlive the
    // folder.
    engine_.reset();
    std::filesystem::remove_all(dir_);
}

bool SplashMatch::Fail(std::string why) {
    error_ = std::move(why);
    return false;
}

bool SplashMatch::Start() {
    RegisterGameScenes();
    engine_->Start(0);
    // Both tutorials have been seen: the mode buttons start the match at once.
    Preferences::SetInt(ConstManager::HideMode, 1);
    Preferences::SetInt(ConstManager::SeekMode, 1);
    const double frame = engine_->frameDt();
    // Looks up flow_ afresh on each call, so the last successful call leaves the pointer used
    // below.
    auto ready = [this] {
        flow_ = World::Get().FindObjectOfType<GameFlow>();
        return flow_ && flow_->state.levelInstance && UiButton::Find("hide");
    };
    for (double t = 0.0; t < kSplashSeconds && !ready(); t += frame)
        Step();
    if (!ready()) return Fail("the splash never reached the start screen");

    if (UserData::current && UserData::current->level != level_) {
        UserData::current->level = level_;
        flow_->ClearLevel();
        flow_->LoadLevel();
        Step();
    }
    UiButton* button = UiButton::Find(mode_ == GameMode::Hide ? "hide" : "seek");
    if (!button || !button->Click()) return Fail("the mode button did not start the match");
    for (int i = 0; i < kCountdownFrames && !flow_->state.isCountdownPlayingTime; ++i)
        Step();
    if (!flow_->state.isCountdownPlayingTime) return Fail("the countdown never ended");
    // Slots can be null, so each is checked.
    for (const auto& h : CharacterManager::Instance().hiders) {
        if (h) h->canBeCaught = false;
    }
    return true;
}

void SplashMatch::Frame() {
    // Set before the step, so each frame starts from the same clock value.
    flow_->state.time = 1000.0f;
    Step();
}

void SplashMatch::Step() {
    engine_->RunFrame();
    runSeconds_ += engine_->frameDt();
}

bool SplashMatch::playing() const {
    return flow_ && flow_->state.isPlaying && !flow_->state.gameEnd;
}

}  // namespace peekaboo::testing
