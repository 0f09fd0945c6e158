#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "support/EngineFixture.h"

namespace peekaboo {
namespace {

using PreferencesCrashTest = testing::EngineTest;

// A process killed outright between (or during) saves leaves the last completed save whole: the
// two keys of every save always agree.
TEST_F(PreferencesCrashTest, KillDuringSavesKeepsTheLastSaveWhole) {
    Preferences::Close();
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Preferences::Open(dataDir);
        for (int i = 1;; ++i) {
            Preferences::SetInt("first", i);
            Preferences::SetString("payload", std::string(4096, static_cast<char>('a' + i % 26)));
            Preferences::SetInt("second", i);
            Preferences::Save();
        }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));

    ASSERT_TRUE(Preferences::Open(dataDir));
    int first = Preferences::GetInt("first");
    EXPECT_GT(first, 0);
    EXPECT_EQ(first, Preferences::GetInt("second"));
    EXPECT_EQ(Preferences::GetString("payload"), std::string(4096, static_cast<char>('a' + first % 26)));
}

}  // namespace
}  // namespace peekaboo
