#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/EngineFixture.h"

namespace peekaboo {
namespace {

class PreferencesDamageTest : public testing::EngineTest {
  protected:
    std::string StorePath() const { return dataDir + "/prefs.sqlite3"; }

    std::string Bytes(const std::string& path) const {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    void Write(const std::string& path, const std::string& bytes) const {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    }
    // A database whose table is not the store's.
    std::string ForeignStore() const {
        const std::string path = dataDir + "/foreign.sqlite3";
        sqlite3* db = nullptr;
        sqlite3_open(path.c_str(), &db);
        sqlite3_exec(db, "CREATE TABLE preferences(a); INSERT INTO preferences VALUES(1);", nullptr, nullptr,
                     nullptr);
        sqlite3_close(db);
        return Bytes(path);
    }
    // A store with the store's rows whose table refuses every new one.
    std::string RefusingStore() const {
        const std::string path = dataDir + "/refusing.sqlite3";
        sqlite3* db = nullptr;
        sqlite3_open(path.c_str(), &db);
        sqlite3_exec(
            db,
            "CREATE TABLE preferences(key TEXT PRIMARY KEY, type TEXT NOT NULL, value, CHECK(type <> 'int'));"
            "INSERT INTO preferences VALUES('name', 'string', 'kept');",
            nullptr, nullptr, nullptr);
        sqlite3_close(db);
        return Bytes(path);
    }
    // A store of three pages: the schema, the table, and the overflow of a long text.
    void WriteStore() {
        Preferences::SetString("user_data", R"({"level":12,"coin":340})");
        Preferences::SetString("long", std::string(5000, 'x'));
        Preferences::SetInt("HiderID", 3);
        ASSERT_TRUE(Preferences::Save());
        Preferences::Close();
    }
};

// Each damaged file is logged, kept aside under a name of its own and replaced by a new store that
// keeps this run's progress.
TEST_F(PreferencesDamageTest, ADamagedStoreIsKeptAsideAndANewOneUsed) {
    WriteStore();
    std::string store = Bytes(StorePath());
    ASSERT_GE(store.size(), 3u * 4096u);
    store[4099] = static_cast<char>(store[4099] ^ 0x5a);
    store[4100] = static_cast<char>(store[4100] ^ 0x5a);
    const std::string damaged[] = {store, "x", std::string(4096, 'z'), ForeignStore(), RefusingStore()};
    const char* asideNames[] = {".corrupt", ".corrupt-2", ".corrupt-3", ".corrupt-4", ".corrupt-5"};
    for (size_t i = 0; i < std::size(damaged); ++i) {
        Write(StorePath(), damaged[i]);
        LogCapture log;
        ASSERT_TRUE(Preferences::Open(dataDir)) << i;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot be read whole")) << i;
        EXPECT_TRUE(log.Contains(LogLevel::Error, std::string("prefs.sqlite3") + asideNames[i])) << i;
        EXPECT_FALSE(Preferences::HasKey("user_data")) << "nothing half-read is used";
        EXPECT_EQ(Preferences::GetString("name"), i == 4 ? "kept" : "") << "a readable row is kept";
        EXPECT_EQ(Bytes(StorePath() + asideNames[i]), damaged[i]) << "the old bytes are kept for recovery";
        Preferences::SetInt("progress", static_cast<int>(i) + 1);
        ASSERT_TRUE(Preferences::Save());
        Preferences::Close();
        ASSERT_TRUE(Preferences::Open(dataDir));
        EXPECT_EQ(Preferences::GetInt("progress"), static_cast<int>(i) + 1) << "the new store keeps progress";
        Preferences::Close();
    }
    EXPECT_EQ(Bytes(StorePath() + ".corrupt"), store) << "a later copy never replaces an earlier one";
}

// Damage that appears while the game runs (found by fuzzing: a store that reads whole but cannot be
// written) is handled at the save: the file is moved aside and the values in memory fill a new store.
TEST_F(PreferencesDamageTest, AStoreDamagedWhileInUseIsReplacedAtTheSave) {
    WriteStore();
    ASSERT_TRUE(Preferences::Open(dataDir));
    std::string store = Bytes(StorePath());
    store[4099] = static_cast<char>(store[4099] ^ 0x5a);
    store[4100] = static_cast<char>(store[4100] ^ 0x5a);
    store[27] = static_cast<char>(store[27] + 1);  // the change counter: the store re-reads its pages
    Write(StorePath(), store);
    Preferences::SetInt("HiderID", 5);
    LogCapture log;
    EXPECT_TRUE(Preferences::Save());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot be written"));
    EXPECT_EQ(Bytes(StorePath() + ".corrupt"), store);
    Preferences::Close();
    ASSERT_TRUE(Preferences::Open(dataDir));
    EXPECT_EQ(Preferences::GetInt("HiderID"), 5);
    EXPECT_EQ(Preferences::GetString("user_data"), R"({"level":12,"coin":340})") << "nothing held is lost";
}

TEST_F(PreferencesDamageTest, TextsWithANulByteReadBackWhole) {
    const std::string text("before\0after", 12);
    Preferences::SetString("name", text);
    ASSERT_TRUE(Preferences::Save());
    Preferences::Close();
    ASSERT_TRUE(Preferences::Open(dataDir));
    EXPECT_EQ(Preferences::GetString("name"), text);
}

// Another program's lock: at start-up the unread store is never written; during a save the changes
// wait for the next save, and neither is counted as saved.
TEST_F(PreferencesDamageTest, ALockedStoreIsNeverOverwrittenNorReportedAsSaved) {
    WriteStore();
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(StorePath().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        LogCapture log;
        EXPECT_FALSE(Preferences::Open(dataDir));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "is locked by another program"));
        Preferences::SetString("user_data", "{}");
        const int failed = Preferences::FailedSaves();
        EXPECT_FALSE(Preferences::Save());
        EXPECT_EQ(Preferences::FailedSaves(), failed + 1);
    }
    ASSERT_EQ(sqlite3_exec(other, "COMMIT;", nullptr, nullptr, nullptr), SQLITE_OK);
    ASSERT_TRUE(Preferences::Open(dataDir));
    EXPECT_EQ(Preferences::GetString("user_data"), R"({"level":12,"coin":340})")
        << "the stored profile stands";

    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr), SQLITE_OK);
    Preferences::SetInt("HiderID", 4);
    LogCapture log;
    EXPECT_FALSE(Preferences::Save());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "the changes are kept and written at the next save"));
    ASSERT_EQ(sqlite3_exec(other, "COMMIT;", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    const int completed = Preferences::CompletedSaves();
    EXPECT_TRUE(Preferences::Save());
    EXPECT_EQ(Preferences::CompletedSaves(), completed + 1);
    Preferences::Close();
    ASSERT_TRUE(Preferences::Open(dataDir));
    EXPECT_EQ(Preferences::GetInt("HiderID"), 4);
}

}  // namespace
}  // namespace peekaboo
