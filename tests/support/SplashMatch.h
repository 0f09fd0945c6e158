#pragma once

#include <memory>
#include <string>

#include "engine/loop/Engine.h"
#include "game/data/GameMode.h"

namespace peekaboo {
class GameFlow;
}

namespace peekaboo::testing {

// A match entered the way the program enters one, headless: the splash scene first (the save
// handler, the ad manager and analytics start there and stay), the game scene it moves on to, the
// level set as a finished level before would set it, and the mode picked on the start screen. The
// hiders are shielded from capture and the clock is wound back every frame, so the match keeps
// going and its frames are alike.
class SplashMatch {
  public:
    // `level` counts from 1, as the player's record does.
    SplashMatch(int level, GameMode mode, const std::string& dataDirName);
    ~SplashMatch();
    SplashMatch(const SplashMatch&) = delete;
    SplashMatch& operator=(const SplashMatch&) = delete;

    // Runs the splash and the start screen until the countdown is over; false (with `error`
    // saying why) when the match could not be reached.
    bool Start();
    // One frame of the running match.
    void Frame();
    bool playing() const;
    // Game time since the splash began.
    double runSeconds() const { return runSeconds_; }
    const std::string& error() const { return error_; }
    Engine& engine() { return *engine_; }

  private:
    bool Fail(std::string why);
    void Step();

    int level_;
    GameMode mode_;
    std::string dir_;
    std::unique_ptr<Engine> engine_;
    GameFlow* flow_ = nullptr;
    std::string error_;
    double runSeconds_ = 0.0;
};

}  // namespace peekaboo::testing
