#pragma once

#include "app/CommandLine.h"

namespace peekaboo {

// Runs the game as the command line asks; returns the exit code.
int RunProgram(const CommandLine& options);

}  // namespace peekaboo
