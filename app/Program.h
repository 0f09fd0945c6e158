#pragma once

#include <memory>

#include "app/CommandLine.h"

namespace peekaboo {

class AutomationServer;
class Engine;
class LogCapture;

// Makes the engine and starts the game as the command line asks: a window with sound unless
// headless (without a display the game goes on headless), autoplay, a scheduled screenshot, the
// game's scenes, the first scene loaded.
std::unique_ptr<Engine> StartGame(const CommandLine& options);

// The automation protocol's server for a started game, every command registered. `startupLog`,
// when given, holds the lines written since the start (the first `log` returns them).
std::unique_ptr<AutomationServer> MakeAutomationServer(Engine& engine,
                                                       std::unique_ptr<LogCapture> startupLog);

// Runs the game as the command line asks; returns the exit code.
int RunProgram(const CommandLine& options);

}  // namespace peekaboo
