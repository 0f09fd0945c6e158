#include <gtest/gtest.h>

#include <SDL.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/SceneManager.h"
#include "engine/loop/Engine.h"
#include "engine/loop/GameWindow.h"
#include "engine/platform/Preferences.h"
#include "engine/render/XvfbDisplay.h"
#include "game/data/UserData.h"
#include "game/scenes/GameScenes.h"

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>

// The software GL driver and the X client libraries keep caches past the window's end; their
// allocations are passed over by the leak checker, everything of the game's own is still checked.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:swrast_dri.so\nleak:libLLVM\nleak:libgallium\nleak:libdbus\n";
}
#endif

namespace peekaboo::testing {
namespace {

// What the store file holds under "user_data", read past the game's own store.
std::string StoredProfile(const std::string& dir) {
    sqlite3* db = nullptr;
    std::string out;
    if (sqlite3_open_v2((dir + "/prefs.sqlite3").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM preferences WHERE key='user_data'", -1, &stmt,
                               nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW)
            out = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return out;
}

// Closing the window is the player's way out on desktop: the profile changed in play must be on disk.
TEST(WindowCloseTest, ClosingTheWindowQuitsAndWritesTheProfile) {
    if (!XvfbDisplay::Ensure()) GTEST_SKIP() << "no X display";
#if defined(__SANITIZE_ADDRESS__)
    // Kept loaded to the end, so the leak checker can still name the driver's frames.
    static void* pinned = dlopen("/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", RTLD_NOW | RTLD_NODELETE);
    (void)pinned;
#endif
    const std::string dir =
        (std::filesystem::temp_directory_path() / ("peekaboo-window-close-" + std::to_string(::getpid())))
            .string();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    SceneManager::ClearRegistry();
    {
        EngineConfig config;
        config.fixedDt = 0.02;
        config.seed = 1;
        config.dataDir = dir;
        config.consoleLog = false;
        Engine engine(config);
        ASSERT_TRUE(GameWindow::Attach(engine));
        RegisterGameScenes();
        engine.Start(0);
        for (int i = 0; i < 50 && !UserData::current; ++i)
            engine.RunFrame();
        ASSERT_TRUE(UserData::current) << "the profile was never loaded";
        UserData::current->coin = 4321;
        EXPECT_EQ(StoredProfile(dir).find("4321"), std::string::npos);

        SDL_Event quit{};
        quit.type = SDL_QUIT;
        ASSERT_EQ(SDL_PushEvent(&quit), 1) << SDL_GetError();
        for (int i = 0; i < 5 && !engine.quitRequested(); ++i)
            engine.RunFrame();
        EXPECT_TRUE(engine.quitRequested());
        // On disk while the engine still runs: written by the quit, not by tearing the engine down.
        const auto profile = nlohmann::json::parse(StoredProfile(dir), nullptr, false);
        ASSERT_TRUE(profile.is_object()) << StoredProfile(dir);
        EXPECT_EQ(profile["coin"], 4321);
    }

    UserData::Unload();
    SceneManager::ClearRegistry();
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace peekaboo::testing
