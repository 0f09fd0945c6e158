/*
 * Checks that opening URLs leaves no ended child unreaped. A stub xdg-open that exits at once is
 * put first on PATH, three URLs are opened, and /proc is then searched for zombies whose parent is
 * this process. The stub must be in place and opening enabled before the calls.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "engine/platform/Application.h"

namespace peekaboo {
namespace {

// Children of this process that have ended and were never waited for.
int Zombies() {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        std::ifstream stat(entry.path() / "stat");
        std::string pid, name, state;
        long parent = 0;
        // Entries of /proc that are not processes have no such stat file, and a process may end
        // during the scan; both fail to parse and are skipped.
        if (!(stat >> pid >> name >> state >> parent)) continue;
        if (parent == getpid() && state == "Z") ++count;
    }
    return count;
}

TEST(OpenUrlTest, TheOpenerIsWaitedForAndLeavesNoZombie) {
    const auto dir = std::filesystem::temp_directory_path() / ("peekaboo-opener-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "xdg-open") << "#!/bin/sh\nexit 0\n";
    std::filesystem::permissions(dir / "xdg-open", std::filesystem::perms::owner_all);
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (dir.string() + ":" + path).c_str(), 1);
    Application::SetUrlOpeningEnabled(true);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(Application::OpenURL("https://peekaboo-game.example/privacy"));
    Application::SetUrlOpeningEnabled(false);
    setenv("PATH", path.c_str(), 1);
    int zombies = Zombies();
    // Waits at most 100 times 20 ms, about two seconds, and stops early once no zombie is left.
    for (int i = 0; i < 100 && zombies > 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        zombies = Zombies();
    }
    // The openers have had time to end; an ended one that is still listed was never reaped.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(Zombies(), 0);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace peekaboo
