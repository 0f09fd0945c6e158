/*
 * Loads folders of level files through LevelLibrary::LoadFolder and checks which levels come back,
 * in what order, and which errors are logged. The fixture points the asset roots at a folder of
 * its own, where tests write an index and level files before loading. Since a bad file is left out
 * rather than reported to the caller, the captured log is what shows why it is gone. The last test
 * switches back to the default roots and checks the shipped levels instead.
 */
#include "game/content/LevelLibrary.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Log.h"
#include "engine/platform/Assets.h"
#include "support/EngineFixture.h"

namespace peekaboo {
namespace {

// Level files in an asset folder of the test's own: <dataDir>/levels.
class LevelLibraryTest : public testing::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        std::filesystem::create_directories(std::filesystem::path(dataDir) / "levels");
        Assets::SetRoots({dataDir});
    }
    // The roots are set through static calls and outlive the fixture, so without this a later test
    // in the same process would still look in this folder.
    void TearDown() override {
        Assets::UseDefaultRoots();
        EngineTest::TearDown();
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // load. Writing the same name again replaces the file.
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(std::filesystem::path(dataDir) / "levels" / name) << text;
    }
};

constexpr const char* kGood = R"({"name": "%", "duration": 30, "minHiderSeekCount": 3, "size": [16, 16],
    "wallColor": "#FFFFFF", "floorColor": "#000000", "hidingPoints": [[5, 5], [-5, -5]]})";

std::string Good(const std::string& name) {
    std::string s = kGood;
    // The name goes into the JSON text as it is, so it must not contain quotes or backslashes.
    s.replace(s.find('%'), 1, name);
    return s;
}

TEST_F(LevelLibraryTest, LoadsInIndexOrderAndLeavesBrokenFilesOut) {
    Write("index.json",
          R"({"levels": ["a.json", "c.json", "gone.json", "d.json", "../b.json", 7, "b.json"]})");
    Write("b.json", Good("Second"));
    Write("a.json", Good("First"));
    Write("c.json", "{ not json");
    Write("d.json", R"({"name": "One point", "duration": 30, "minHiderSeekCount": 3, "size": [16, 16],
        "wallColor": "#FFFFFF", "floorColor": "#000000", "hidingPoints": [[5, 5]]})");
    Write("e.json", Good("Not in the index"));
    // The capture has to exist before the load whose messages it checks.
    LogCapture log;
    auto levels = LevelLibrary::LoadFolder("levels");
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_EQ(levels[0].name, "First");
    EXPECT_EQ(levels[1].name, "Second");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "c.json: line 1, column 3: unexpected 'no'"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "gone.json: the file was not found"));
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "d.json: hidingPoints: a level needs at least 2 hiding points"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "levels[4] is not a file name in the folder"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "levels[5] is not a file name in the folder"));
    // One error for each of the five bad entries and no more: e.json, which the index does not
    // list, causes none.
    EXPECT_EQ(log.Count(LogLevel::Error), 5);
}

TEST_F(LevelLibraryTest, MissingOrBrokenIndexIsAnErrorNotACrash) {
    for (const char* index : {"", "{ not json", R"({"levels": "level01.json"})", R"(["a.json"])"}) {
        // For an empty entry no index is written, and the load below goes to a folder that was not
        // created.
        if (*index) Write("index.json", index);
        Write("a.json", Good("First"));
        LogCapture log;
        EXPECT_TRUE(LevelLibrary::LoadFolder(*index ? "levels" : "nowhere").empty()) << index;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Level index")) << index;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "No playable level")) << index;
    }
}

// An index is bounded before it is read and as it is parsed: a long list is refused at once, not
// loaded for minutes; a level listed many times is read once.
TEST_F(LevelLibraryTest, AnIndexIsBoundedAndEachFileIsReadOnce) {
    Write("a.json", Good("First"));
    // The opening takes 12 bytes, the first item 8, the other 19,999 take 10 each and the end 2:
    // 200012 in all.
    std::string many = R"({"levels": [)";
    for (size_t i = 0; i < 20'000; ++i)
        many += i ? R"(, "a.json")" : R"("a.json")";
    many += "]}";
    struct Case {
        std::string index;
        size_t levels;
        const char* error;
    };
    // Cutting many at 12 + 10 * 501 keeps 501 items in about 5 KB, so the item limit is hit and
    // not the byte limit. In the last case the unreadable number refuses the whole index, although
    // a.json before it is good.
    const Case cases[] = {
        {R"({"levels": ["a.json", "a.json", "a.json"]})", 3, nullptr},
        {many, 0, "the file is 200012 bytes, more than the 65536 it may have"},
        {many.substr(0, 12 + 10 * 501) + "]}", 0, "levels: has more than 500 items"},
        {R"({"levels": ["a.json"], "levels": []})", 0, "duplicate field 'levels'"},
        {R"({"levels": ["a.json", 1e999]})", 0,
         "levels[1]: line 1, column 23: the number 1e999 is too large"},
    };
    for (const Case& c : cases) {
        Write("index.json", c.index);
        LogCapture log;
        EXPECT_EQ(LevelLibrary::LoadFolder("levels").size(), c.levels) << c.index.substr(0, 60);
        if (c.error) {
            EXPECT_TRUE(log.Contains(LogLevel::Error, c.error)) << c.error;
        }
        EXPECT_EQ(log.Count(LogLevel::Error), c.error ? 2 : 0) << c.index.substr(0, 60);
    }
}

// The shipped levels: all load, and they grow harder in order.
TEST_F(LevelLibraryTest, ShippedLevelsAllLoadInDifficultyOrder) {
    // Undoes the roots from SetUp, which would hide the shipped files.
    Assets::UseDefaultRoots();
    LogCapture log;
    auto levels = LevelLibrary::LoadFolder(LevelLibrary::DefaultFolder());
    // Anything logged while loading, even below error level, fails the test with its text.
    for (const auto& line : log.Lines())
        ADD_FAILURE() << line.text;
    ASSERT_GE(levels.size(), 12u);
    for (size_t i = 0; i < levels.size(); ++i) {
        const LevelFile& l = levels[i];
        EXPECT_GE(l.duration, 30.0f) << l.fileName;
        // The timer counts seconds only ("0:59"); a minute or more would read "0:60" and beyond.
        EXPECT_LT(l.duration + 0.25f, 60.0f) << l.fileName;
        EXPECT_GE(l.hidingPoints.size(), 6u) << l.fileName;
        EXPECT_FALSE(l.coins.empty()) << l.fileName;
        if (i == 0) continue;
        // Neighbours may be equally hard; the checks after the loop demand real growth from the
        // first level to the last.
        EXPECT_GE(l.duration, levels[i - 1].duration) << l.fileName;
        EXPECT_GE(l.minHiderSeekCount, levels[i - 1].minHiderSeekCount) << l.fileName;
    }
    EXPECT_LT(levels.front().minHiderSeekCount, levels.back().minHiderSeekCount);
    EXPECT_LT(levels.front().size.x * levels.front().size.y, levels.back().size.x * levels.back().size.y);
}

}  // namespace
}  // namespace peekaboo
