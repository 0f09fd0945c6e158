#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace peekaboo {

struct CommandLine {
    bool headless = false;
    int frames = -1;  // -1: until quit
    double fixedDt = 0.0;
    std::optional<std::uint64_t> seed;
    std::string dataDir;
    bool autoplay = false;
    bool automation = false;
    std::string screenshot;
    float screenshotAt = 0.0f;

    // Parses argv. Returns an exit code when the program should stop at once (help, version,
    // bad arguments), after printing what CLI11 prints.
    std::optional<int> Parse(int argc, char** argv);
};

}  // namespace peekaboo
