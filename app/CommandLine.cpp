/*
 * Fills the fields of CommandLine from the program's arguments with CLI11. Each option is bound to
 * one field, which keeps its default when the option is absent. An empty result means the program
 * should go on; a number is the exit code to stop with.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

namespace peekaboo {

std::optional<int> CommandLine::Parse(int argc, char** argv) {
    CLI::App app{"Peekaboo: a 3D hide-and-seek game"};
    app.set_version_flag("--version", std::string("peekaboo ") + PEEKABOO_VERSION);
    app.add_flag("--headless", headless, "Run without a window, with null graphics and audio");
    // The check covers only values given by the user, so -1 stays the default although "--frames
    // -1" is refused.
    app.add_option("--frames", frames, "Stop after this many frames")->check(CLI::NonNegativeNumber);
    app.add_option("--fixed-dt", fixedDt, "Advance every frame by this many seconds")
        ->check(CLI::PositiveNumber);
    app.add_option("--seed", seed, "Seed every random draw");
    app.add_option("--data-dir", dataDir, "Folder for the preferences and the analytics log");
    app.add_flag("--autoplay", autoplay, "Let the computer play the player's character too");
    app.add_flag("--automation", automation, "Speak the automation protocol on standard input and output");
    app.add_option("--screenshot", screenshot, "Write a PNG of the frame at --screenshot-at and exit");
    app.add_option("--screenshot-at", screenshotAt, "Seconds of game time at which to take the screenshot")
        ->check(CLI::NonNegativeNumber);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // CLI11 reports help and version through this exception too, with exit code 0.
        return app.exit(e);
    }
    return std::nullopt;
}

}  // namespace peekaboo
