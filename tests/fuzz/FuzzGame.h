#pragma once

#include <memory>
#include <string>

#include "engine/loop/Engine.h"

namespace peekaboo::fuzz {

// The whole game, headless, with a fixed frame and a data folder of its own, run into the game
// scene once per fuzzing process. Inputs then act on it one after another, as a session would.
class FuzzGame {
  public:
    static FuzzGame& Get();
    Engine& engine() { return *engine_; }
    void Step(int frames);

  private:
    FuzzGame();

    std::string dataDir_;
    std::unique_ptr<Engine> engine_;
};

// Log lines are not written to standard error while fuzzing (there are millions).
void QuietLog();

}  // namespace peekaboo::fuzz
