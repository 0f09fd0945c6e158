#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sqlite3.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <fmt/format.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/EngineFixture.h"

namespace peekaboo {
namespace {

constexpr int kRows = 200;
constexpr size_t kPage = 4096;

std::string Key(int i) {
    return fmt::format("key{:03}", i);
}
// Long enough that the table spans several pages; the marker is only in the table's own pages.
std::string Value(int i) {
    return fmt::format("value{:03}-", i) + std::string(150, 'v');
}

// A folder that cannot be written, even by root (as tests here run): the immutable flag where the
// file system has it.
bool MakeUnwritable(const std::string& folder, bool on) {
    if (geteuid() != 0) {
        std::filesystem::permissions(
            folder, on ? std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec
                       : std::filesystem::perms::owner_all);
        return true;
    }
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return false;
    int flags = 0;
    bool done = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
    done = done && ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    close(fd);
    return done;
}

class PreferencesSalvageTest : public testing::EngineTest {
  protected:
    std::string StorePath() const { return dataDir + "/prefs.sqlite3"; }
    std::string Bytes(const std::string& path) const {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    void Write(const std::string& path, const std::string& bytes) const {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    }
    void WriteStore() {
        for (int i = 0; i < kRows; ++i)
            Preferences::SetString(Key(i), Value(i));
        ASSERT_TRUE(Preferences::Save());
        Preferences::Close();
        store = Bytes(StorePath());
        ASSERT_GT(store.size(), 8 * kPage);
    }
    // The page holding `marker` where `next` does not follow it (first found past the schema page).
    size_t PageOf(const std::string& marker, const std::string& notFollowedBy = {}) const {
        for (size_t at = store.find(marker, kPage); at != std::string::npos;
             at = store.find(marker, at + 1)) {
            if (notFollowedBy.empty() ||
                store.compare(at + marker.size(), notFollowedBy.size(), notFollowedBy) != 0)
                return at / kPage;
        }
        ADD_FAILURE() << marker << " is in no page";
        return 1;
    }
    // Spoils a page's header, so every read of it fails as damage.
    std::string Spoiled(size_t page) const {
        std::string bytes = store;
        for (size_t i = 0; i < 12; ++i)
            bytes[page * kPage + i] = static_cast<char>(0xEE);
        return bytes;
    }
    int ValuesKept() const {
        int kept = 0;
        for (int i = 0; i < kRows; ++i)
            kept += Preferences::GetString(Key(i)) == Value(i) ? 1 : 0;
        return kept;
    }
    std::string store;
};

// A store that fails its checks is read row by row: only the rows on a damaged page are lost, the
// log says how many, and what was read fills the new store.
TEST_F(PreferencesSalvageTest, ADamagedStoreIsSalvagedRowByRow) {
    WriteStore();
    // The index of keys holds the keys but not the values; a table page holds both.
    const size_t indexPage = PageOf(Key(100), "string");
    const size_t tablePage = PageOf(Value(100));
    ASSERT_NE(indexPage, tablePage);
    int onTablePage = 0;
    for (int i = 0; i < kRows; ++i)
        onTablePage += store.find(Value(i)) / kPage == tablePage ? 1 : 0;
    ASSERT_GT(onTablePage, 0);
    struct Case {
        const char* what;
        size_t page;
        int lost;
    };
    const Case cases[] = {{"the index", indexPage, 0}, {"a page of the table", tablePage, onTablePage}};
    for (const Case& c : cases) {
        Write(StorePath(), Spoiled(c.page));
        LogCapture log;
        ASSERT_TRUE(Preferences::Open(dataDir)) << c.what;
        EXPECT_TRUE(log.Contains(LogLevel::Error,
                                 fmt::format("{} values were read, {} could not be", kRows - c.lost, c.lost)))
            << c.what;
        EXPECT_EQ(ValuesKept(), kRows - c.lost) << c.what;
        Preferences::Close();
        ASSERT_TRUE(Preferences::Open(dataDir)) << "the new store holds them: " << c.what;
        EXPECT_EQ(ValuesKept(), kRows - c.lost) << c.what;
        Preferences::Close();
        std::filesystem::remove(StorePath() + ".corrupt");
    }
}

// Where the damaged store cannot be moved aside, what was read is still this run's, and nothing is
// written over the damaged file.
TEST_F(PreferencesSalvageTest, AnUnwritableFolderKeepsTheRowsReadForTheRun) {
    WriteStore();
    const std::string spoiled = Spoiled(PageOf(Key(100), "string"));
    Write(StorePath(), spoiled);
    if (!MakeUnwritable(dataDir, true)) GTEST_SKIP() << "this file system cannot make a folder unwritable";
    {
        // Writable again whatever the checks find, so the fixture can remove the folder.
        struct Restore {
            std::string folder;
            ~Restore() { MakeUnwritable(folder, false); }
        } restore{dataDir};
        LogCapture log;
        EXPECT_FALSE(Preferences::Open(dataDir));
        EXPECT_EQ(ValuesKept(), kRows);
        Preferences::SetInt("coin", 5);
        EXPECT_FALSE(Preferences::Save());
        EXPECT_TRUE(log.Contains(LogLevel::Error, "this run keeps them in memory"));
    }
    EXPECT_EQ(Bytes(StorePath()), spoiled);
    EXPECT_FALSE(std::filesystem::exists(StorePath() + ".corrupt"));
}

// A first start cut short (a full disk, a power cut while the store was made) leaves an empty file:
// that is a new store, not damage.
TEST_F(PreferencesSalvageTest, AnEmptyFileIsANewStore) {
    Preferences::Close();
    Write(StorePath(), "");
    LogCapture log;
    ASSERT_TRUE(Preferences::Open(dataDir));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(Preferences::SetAsideStores(), 0);
    Preferences::SetInt("coin", 5);
    ASSERT_TRUE(Preferences::Save());
    Preferences::Close();
    ASSERT_TRUE(Preferences::Open(dataDir));
    EXPECT_EQ(Preferences::GetInt("coin"), 5);
    EXPECT_FALSE(std::filesystem::exists(StorePath() + ".corrupt"));
}

// A lock held by another program stalls the main thread once a pause or quit, with one line in
// the log: the saves after the first give up at once until the next moment.
TEST_F(PreferencesSalvageTest, ALockIsWaitedForOnceAMoment) {
    Preferences::SetInt("coin", 1);
    ASSERT_TRUE(Preferences::Save());
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(StorePath().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr), SQLITE_OK);
    auto waited = [](int coin) {
        Preferences::SetInt("coin", coin);
        const auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(Preferences::Save());
        // Half the wait tells a wait from none on any machine.
        return std::chrono::steady_clock::now() - start >=
               std::chrono::milliseconds(Preferences::kSaveWaitMs / 2);
    };
    LogCapture log;
    Preferences::AllowLockWait();
    EXPECT_TRUE(waited(2));
    EXPECT_FALSE(waited(3));
    EXPECT_FALSE(waited(4));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    Preferences::AllowLockWait();
    EXPECT_TRUE(waited(5)) << "the next pause or quit waits again";
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    ASSERT_EQ(sqlite3_exec(other, "COMMIT;", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    EXPECT_TRUE(Preferences::Save());
    Preferences::Close();
    ASSERT_TRUE(Preferences::Open(dataDir));
    EXPECT_EQ(Preferences::GetInt("coin"), 5);
}

}  // namespace
}  // namespace peekaboo
