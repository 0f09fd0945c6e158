/*
 * Loads whole folders of levels through LevelLibrary::LoadFolder and checks both what comes back
 * and what is logged. Broken files do not stop a load; they show up only as error lines, so a
 * LogCapture has to exist before the call. The fixture points the asset roots at a folder of its
 * own, and the test of the shipped levels switches back to the default roots first.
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
        // The folder must exist before Write is called, because an output stream does not create
        // directories.
        std::filesystem::create_directories(std::filesystem::path(dataDir) / "levels");
        Assets::SetRoots({dataDir});
    }
    void TearDown() override {
        // The roots are set through static calls and would outlast this test, so they are put back
        // for the tests that follow.
        Assets::UseDefaultRoots();
        EngineTest::TearDown();
    }
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before a load. Writing the same name again replaces the old text.
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(std::filesystem::path(dataDir) / "levels" / name) << text;
    }
};

constexpr const char* kGood = R"({"name": "%", "duration": 30, "minHiderSeekCount": 3, "size": [16, 16],
    "wallColor": "#FFFFFF", "floorColor": "#000000", "hidingPoints": [[5, 5], [-5, -5]]})";

// Puts the name where the text has its percent sign. That must stay the first one in kGood, since
// only the first is replaced.
std::string Good(const std::string& name) {
    std::string s = kGood;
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
    LogCapture log;
    auto levels = LevelLibrary::LoadFolder("levels");
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_EQ(levels[0].name, "First");
    EXPECT_EQ(levels[1].name, "Second");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "c.json: not valid JSON"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "gone.json: the file cannot be read"));
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "d.json: hidingPoints: a level needs at least 2 hiding points"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "levels[4] is not a file name in the folder"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "levels[5] is not a file name in the folder"));
    // Three listed files fail (c, gone and d) and two entries are not usable names (positions 4
    // and 5), which makes five. The exact count also shows that the unlisted e.json causes no
    // error.
    EXPECT_EQ(log.Count(LogLevel::Error), 5);
}

TEST_F(LevelLibraryTest, MissingOrBrokenIndexIsAnErrorNotACrash) {
    for (const char* index : {"", "{ not json", R"({"levels": "level01.json"})", R"(["a.json"])"}) {
        if (*index) Write("index.json", index);
        Write("a.json", Good("First"));
        LogCapture log;
        // The empty case has no index to write, so it asks for a folder that does not exist. The
        // others find a sound a.json beside a bad index, yet nothing is loaded without a usable
        // index.
        EXPECT_TRUE(LevelLibrary::LoadFolder(*index ? "levels" : "nowhere").empty()) << index;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Level index")) << index;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "No playable level")) << index;
    }
}

// The shipped levels: all load, and they grow harder in order.
TEST_F(LevelLibraryTest, ShippedLevelsAllLoadInDifficultyOrder) {
    Assets::UseDefaultRoots();
    LogCapture log;
    auto levels = LevelLibrary::LoadFolder(LevelLibrary::DefaultFolder());
    // Any captured line fails the test, whatever its level, and its text becomes the failure
    // message.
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
        // Neighbours may be equal here; the strict comparisons of the first and last level after
        // the loop keep the whole set from being flat.
        EXPECT_GE(l.duration, levels[i - 1].duration) << l.fileName;
        EXPECT_GE(l.minHiderSeekCount, levels[i - 1].minHiderSeekCount) << l.fileName;
    }
    EXPECT_LT(levels.front().minHiderSeekCount, levels.back().minHiderSeekCount);
    EXPECT_LT(levels.front().size.x * levels.front().size.y, levels.back().size.x * levels.back().size.y);
}

}  // namespace
}  // namespace peekaboo
