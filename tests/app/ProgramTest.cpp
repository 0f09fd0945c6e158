/*
 * Drives the built program from outside as a child process and judges it by its exit code and by
 * the profile it leaves in its SQLite store. The tests that need a store pass the program a data
 * directory of their own, wait for the process to end, and only then read the profile back through
 * a separate read-only connection. The order matters: the profile checked is the one left on disk
 * after exit, not one still held in memory.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

// Clears what an earlier run left and returns the path without creating the directory, which is
// left to the program. The process id keeps test processes running side by side apart.
std::string TempDir(const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() /
               ("peekaboo-program-" + name + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    return dir.string();
}

// The child leaves this function only through execv or _exit, so a failed exec ends as exit code
// 127 instead of running the remaining tests a second time.
pid_t Spawn(const std::vector<std::string>& args) {
    pid_t pid = fork();
    if (pid == 0) {
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(PEEKABOO_BINARY));
        for (const auto& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        // Keep the test output clean: the program logs to standard error.
        freopen("/dev/null", "w", stderr);
        execv(PEEKABOO_BINARY, argv.data());
        _exit(127);
    }
    return pid;
}

// A child ended by a signal gives -1, so it cannot pass for a clean exit with code 0.
int Wait(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A missing file, table or row gives an empty string; opening read-only keeps this check from
// creating the store itself. The text belongs to the statement, so it is copied before the
// statement is finalized.
std::string StoredProfile(const std::string& dir) {
    sqlite3* db = nullptr;
    std::string out;
    if (sqlite3_open_v2((dir + "/prefs.sqlite3").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM preferences WHERE key='user_data' AND type='string'",
                               -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW) {
            out = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return out;
}

TEST(ProgramTest, HeadlessRunForAHundredFramesStoresTheProfileWithItsKeysInOrder) {
    std::string dir = TempDir("frames");
    ASSERT_EQ(Wait(Spawn({"--headless", "--frames", "100", "--fixed-dt", "0.02", "--data-dir", dir})), 0);
    // ordered_json keeps the keys as they stand in the text, where plain json would sort them and
    // hide a wrong order. With exceptions off, empty or broken text fails the is_object check
    // below.
    auto profile = nlohmann::ordered_json::parse(StoredProfile(dir), nullptr, false);
    ASSERT_TRUE(profile.is_object());
    std::vector<std::string> keys;
    for (auto it = profile.begin(); it != profile.end(); ++it)
        keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"activeCount", "name", "level", "coin", "dayActive", "session",
                                              "fullAdsCount", "rewardAdsCount", "rated", "lastActiveTime",
                                              "rewardedAdCounters", "tempData"}));
    EXPECT_EQ(profile["session"], 1);
    std::filesystem::remove_all(dir);
}

TEST(ProgramTest, TerminationSignalsQuitAndSave) {
    for (int sig : {SIGTERM, SIGINT}) {
        // Each signal has its own directory, so the store of the first round cannot end the wait
        // of the second too early.
        std::string dir = TempDir("signal" + std::to_string(sig));
        pid_t pid = Spawn({"--headless", "--data-dir", dir});
        // Wait until the program is running, then stop it: its handlers are in place before it
        // opens its store, however slowly a loaded machine starts it.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!std::filesystem::exists(dir + "/prefs.sqlite3") &&
               std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        kill(pid, sig);
        // Code 0 shows the signal was handled: its default action would kill the process and give
        // -1.
        EXPECT_EQ(Wait(pid), 0);
        EXPECT_FALSE(StoredProfile(dir).empty()) << "signal " << sig;
        std::filesystem::remove_all(dir);
    }
}

TEST(ProgramTest, BadArgumentsFailAndVersionAnswers) {
    EXPECT_NE(Wait(Spawn({"--frames", "many"})), 0);
    EXPECT_EQ(Wait(Spawn({"--version"})), 0);
}

}  // namespace
