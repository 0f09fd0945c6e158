/*
 * Parses the command line, then runs the program unless parsing already gave an exit code.
 */
#include "app/CommandLine.h"
#include "app/Program.h"

int main(int argc, char** argv) {
    peekaboo::CommandLine options;
    if (auto code = options.Parse(argc, argv)) return *code;
    return peekaboo::RunProgram(options);
}
