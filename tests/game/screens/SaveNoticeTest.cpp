#include "game/screens/SaveNotice.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <fstream>

#include "engine/core/Log.h"
#include "game/screens/ToastMessage.h"
#include "support/EngineFixture.h"

namespace peekaboo {
namespace {

// The player hears of progress that cannot be stored, in the game's words; the log has the rest.
class SaveNoticeTest : public testing::EngineTest {
  protected:
    std::string NoticeAfterStart() {
        ToastMessage::Clear();
        Create("notice").AddComponent<SaveNotice>();
        Step(2);
        return ToastMessage::Current().value_or("");
    }
};

TEST_F(SaveNoticeTest, ADamagedStoreSetAsideIsToldAtTheStart) {
    Preferences::Close();
    std::ofstream(dataDir + "/prefs.sqlite3", std::ios::binary) << std::string(4096, 'z');
    LogCapture quiet;
    ASSERT_TRUE(Preferences::Open(dataDir));
    EXPECT_EQ(NoticeAfterStart(), SaveNotice::kSetAside);
}

TEST_F(SaveNoticeTest, AStoreThatCannotBeWrittenIsToldAtTheStartAndAtAFailedSave) {
    EXPECT_EQ(NoticeAfterStart(), "") << "a store that works is not mentioned";
    Preferences::SetInt("coin", 1);
    ASSERT_TRUE(Preferences::Save());
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((dataDir + "/prefs.sqlite3").c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr), SQLITE_OK);
    LogCapture quiet;
    Preferences::SetInt("coin", 2);
    EXPECT_FALSE(Preferences::Save());
    Step();
    EXPECT_EQ(ToastMessage::Current().value_or(""), SaveNotice::kCannotSave);

    // Locked for the whole run: the store is never read, so nothing can be saved.
    Preferences::Close();
    EXPECT_FALSE(Preferences::Open(dataDir));
    EXPECT_EQ(NoticeAfterStart(), SaveNotice::kCannotSave);
    sqlite3_exec(other, "COMMIT;", nullptr, nullptr, nullptr);
    sqlite3_close(other);
}

}  // namespace
}  // namespace peekaboo
