/*
 * Checks the preferences store through its typed calls and, in the last test, by reading its file
 * with SQLite. Values can be read back as soon as they are set but reach the file only through
 * Save, so the persistence test saves, closes and reopens the same directory.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <string>

#include "support/EngineFixture.h"

namespace peekaboo {
namespace {

using PreferencesTest = testing::EngineTest;

TEST_F(PreferencesTest, TypedValuesSurviveAReopen) {
    Preferences::SetInt("level", 7);
    Preferences::SetFloat("money", 0.25f);
    // Quotes and SQL text must come back unchanged, which fails if the value is ever pasted into a
    // statement instead of bound.
    Preferences::SetString("name", "it's \"quoted\"; DROP TABLE preferences;--");
    Preferences::SetInt("gone", 1);
    Preferences::DeleteKey("gone");
    ASSERT_TRUE(Preferences::Save());
    // Set after the save, so it shows that Close does not write pending changes.
    Preferences::SetInt("unsaved", 3);
    Preferences::Close();

    ASSERT_TRUE(Preferences::Open(dataDir));
    EXPECT_EQ(Preferences::GetInt("level"), 7);
    EXPECT_FLOAT_EQ(Preferences::GetFloat("money"), 0.25f);
    EXPECT_EQ(Preferences::GetString("name"), "it's \"quoted\"; DROP TABLE preferences;--");
    EXPECT_FALSE(Preferences::HasKey("gone"));
    EXPECT_FALSE(Preferences::HasKey("unsaved")) << "only Save writes";
    EXPECT_EQ(Preferences::GetInt("absent", 42), 42);
}

TEST_F(PreferencesTest, WrongTypeReadsTheDefaultWithAWarning) {
    LogCapture log;
    Preferences::SetString("level", "three");
    // A text is not converted to a number: the caller's default of 1 comes back.
    EXPECT_EQ(Preferences::GetInt("level", 1), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "level"));
    EXPECT_EQ(Preferences::GetString("level"), "three") << "the stored value is untouched";
}

TEST_F(PreferencesTest, FileHoldsOneInspectableTable) {
    Preferences::SetInt("a", 1);
    Preferences::SetFloat("b", 1.5f);
    Preferences::SetString("c", "x");
    ASSERT_TRUE(Preferences::Save());
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dataDir + "/prefs.sqlite3").c_str(), &db), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    // typeof gives SQLite's own storage class, so this also catches a number stored as text. ORDER
    // BY fixes the row order for the comparison below.
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT key, type, typeof(value) FROM preferences ORDER BY key", -1,
                                 &stmt, nullptr),
              SQLITE_OK);
    std::string rows;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        for (int c = 0; c < 3; ++c)
            rows += reinterpret_cast<const char*>(sqlite3_column_text(stmt, c)) + std::string(" ");
        rows += "| ";
    }
    // The statement has to go first, because sqlite3_close refuses to close a connection with
    // unfinalized statements.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    EXPECT_EQ(rows, "a int integer | b float real | c string text | ");
}

}  // namespace
}  // namespace peekaboo
