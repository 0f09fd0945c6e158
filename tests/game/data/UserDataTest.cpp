/*
 * Checks how the player's profile is loaded from Preferences, counted up at a game start and
 * stored again as JSON under one key. A test prepares the stored text or the clock, calls
 * UserData::Load and looks at UserData::current. The profile and the clock are static, so the
 * fixture unloads the first and resets the second around a test. A Load with a profile already in
 * memory counts no session, which is why a second game start has to go through Unload.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <limits>

#include "game/data/ConstManager.h"
#include "game/data/SerializeEventHandler.h"
#include "game/data/SkinStore.h"
#include "game/data/UserData.h"
#include "support/EngineFixture.h"

namespace peekaboo {
namespace {

using namespace std::chrono;

// Gives midnight UTC at the start of the day. The tests add hours and minutes to it, and the sum
// converts to the time point that SetNow takes.
sys_days Day(int y, unsigned m, unsigned d) {
    return sys_days{year{y} / month{m} / day{d}};
}

class UserDataTest : public testing::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        UserData::Unload();
        SetNow(Day(2026, 12, 23) + hours(10));
    }
    void TearDown() override {
        UserData::Unload();
        // The test clock holds a pointer to this fixture, so it must be replaced before the
        // fixture is gone; a later call would read a dead object.
        UserData::clock = [] { return system_clock::now(); };
        EngineTest::TearDown();
    }
    void SetNow(system_clock::time_point t) {
        now = t;
        // Captures the fixture and not the time, so a call to the clock reads the member as it is
        // at that moment.
        UserData::clock = [this] { return now; };
    }
    // One game start: load, play, quit (save).
    void Run() {
        // Without this the Load below would find the profile of the previous run and count no new
        // session. The profile stays loaded after Save, so the caller can look at it.
        UserData::Unload();
        UserData::Load(false);
        UserData::Save();
    }
    system_clock::time_point now;
};

TEST_F(UserDataTest, FirstStartGivesANewProfileAndStoresNothingUntilSaved) {
    EXPECT_TRUE(UserData::Load(false));
    const UserData& u = *UserData::current;
    EXPECT_EQ(u.level, 1);
    EXPECT_EQ(u.coin, 0);
    EXPECT_EQ(u.name, "Me");
    // The load counts itself, so a new profile has one session and one active day instead of none.
    EXPECT_EQ(u.session, 1);
    EXPECT_EQ(u.dayActive, 1);
    EXPECT_FALSE(Preferences::HasKey(ConstManager::UserDataKey));
}

TEST_F(UserDataTest, StoredTextIsCompactWithTheTwelveKeysInOrder) {
    UserData::Load(false);
    UserData::current->rewardedAdCounters.push_back({"skin", 2});
    UserData::current->tempData.eventLoggedDayActive = {1, 3};
    UserData::Save();
    // Compared as exact text, so a changed key order, an added key or a space between tokens fails
    // here. The time is the one that SetUp gave the clock.
    EXPECT_EQ(Preferences::GetString(ConstManager::UserDataKey),
              R"({"activeCount":0,"name":"Me","level":1,"coin":0,"dayActive":1,"session":1,"fullAdsCount":0,)"
              R"("rewardAdsCount":0,"rated":false,"lastActiveTime":"2026-12-23T10:00:00Z",)"
              R"("rewardedAdCounters":[{"id":"skin","count":2}],"tempData":{"eventLoggedDayActive":[1,3]}})");
}

TEST_F(UserDataTest, SessionsAndDaysCountAcrossUtcDaysAndAClockSetBack) {
    struct Case {
        system_clock::time_point at;
        int session;
        int dayActive;
    };
    // The rows build on one another through the stored profile and must stay in this order. A day
    // counts when the UTC date differs from the last saved one, not when 24 hours have passed:
    // 23:59 to 00:01 is two minutes and adds a day, and so does the step back from the 24th to the
    // 20th.
    const Case cases[] = {
        {Day(2026, 12, 23) + hours(10), 1, 1},
        {Day(2026, 12, 23) + hours(23) + minutes(59), 2, 1},  // same UTC day
        {Day(2026, 12, 24) + minutes(1), 3, 2},               // next UTC day
        {Day(2026, 12, 20) + hours(12), 4, 3},                // clock set back to an earlier day
        {Day(2026, 12, 20) + hours(13), 5, 3},
    };
    for (const auto& c : cases) {
        SetNow(c.at);
        Run();
        EXPECT_EQ(UserData::current->session, c.session);
        EXPECT_EQ(UserData::current->dayActive, c.dayActive);
    }
}

// A save stamp far outside the clock's range (found by fuzzing the stored profile) is no stamp.
TEST_F(UserDataTest, SaveStampsOutsideTheClocksRangeDoNotParse) {
    // A good stamp comes first, since a parser that refused everything would pass the checks
    // below.
    EXPECT_TRUE(UserData::ParseTime("2026-12-23T09:04:02Z"));
    for (const char* text : {"1013-12-23T09:04:02Z", "9999-01-01T00:00:00Z", "0000-01-01T00:00:00Z"})
        EXPECT_FALSE(UserData::ParseTime(text)) << text;
    Preferences::SetString(ConstManager::UserDataKey,
                           R"({"dayActive":4,"lastActiveTime":"1013-12-23T09:04:02Z"})");
    UserData::Load(false);
    EXPECT_EQ(UserData::current->dayActive, 4) << "no previous day to compare with";
}

TEST_F(UserDataTest, CountsAlreadyAtTheirLargestStayThere) {
    // The stamp lies three days before the fixture's clock, so this load has a reason to raise
    // both counts and has to hold them at the largest 32-bit value.
    Preferences::SetString(
        ConstManager::UserDataKey,
        R"({"session":2147483647,"dayActive":2147483647,"lastActiveTime":"2026-12-20T08:00:00Z"})");
    UserData::Load(false);
    EXPECT_EQ(UserData::current->session, 2147483647);
    EXPECT_EQ(UserData::current->dayActive, 2147483647);
}

TEST_F(UserDataTest, AdditionsStopAtTheEndsOfTheRange) {
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    struct Case {
        std::int32_t count;
        std::int64_t amount;
        std::int32_t expected;
    };
    // The amount is 64 bits wide, so kMax * kMax, about 4.6e18, still fits. The sum has to be
    // limited before it is narrowed: the low 32 bits of that product alone would give 1. The pair
    // kMin and kMax adds up to -1, which is in range and is not limited.
    const Case cases[] = {{5, 3, 8},        {kMax - 1, 5, kMax},    {kMax, 1, kMax},
                          {kMin, -1, kMin}, {kMin, kMax, -1},       {0, std::int64_t{kMax} * kMax, kMax},
                          {10, -20, -10},   {kMax, INT64_MIN, kMin}};
    for (const Case& c : cases) {
        std::int32_t count = c.count;
        UserData::Add(count, c.amount);
        EXPECT_EQ(count, c.expected) << c.count << " + " << c.amount;
    }
    Preferences::SetInt("HideMode", kMax);
    // The new count is returned. An absent key counts as 0, so its first call gives 1.
    EXPECT_EQ(UserData::CountUpPreference("HideMode"), kMax);
    EXPECT_EQ(UserData::CountUpPreference("absent"), 1);
}

TEST_F(UserDataTest, OnlyTheFirstOfSeveralLoadsCountsASession) {
    EXPECT_TRUE(UserData::Load(false));
    // The result tells whether this call did the loading, so it is false while a profile is in
    // memory.
    EXPECT_FALSE(UserData::Load(false));
    EXPECT_FALSE(UserData::Load(false));
    EXPECT_EQ(UserData::current->session, 1);
}

TEST_F(UserDataTest, MissingKeysTakeDefaultsAndUnknownKeysAreIgnored) {
    Preferences::SetString(ConstManager::UserDataKey, R"({"coin":12,"future":{"x":1},"level":4})");
    UserData::Load(false);
    EXPECT_EQ(UserData::current->coin, 12);
    EXPECT_EQ(UserData::current->level, 4);
    EXPECT_EQ(UserData::current->name, "Me");
    EXPECT_EQ(UserData::current->session, 1);
}

TEST_F(UserDataTest, UnreadableTextIsKeptAsideAndANewProfileUsed) {
    // One text for each way to be unreadable: no JSON, a wrong type, no object at the top, a
    // number beyond 32 bits, a number beyond a double, and a fraction in a list of whole numbers.
    const char* bad[] = {"not json",          R"({"level":"three"})",
                         R"([1,2])",          R"({"coin":5000000000})",
                         R"({"coin":1e999})", R"({"tempData":{"eventLoggedDayActive":[1.5]}})"};
    for (const char* text : bad) {
        UserData::Unload();
        // Removes the copy that the previous text left, so the check below sees what this round
        // kept aside.
        Preferences::DeleteAll();
        Preferences::SetString(ConstManager::UserDataKey, text);
        LogCapture log;
        UserData::Load(false);
        EXPECT_EQ(UserData::current->level, 1) << text;
        EXPECT_EQ(Preferences::GetString("user_data_corrupt"), text);
        EXPECT_EQ(log.Count(LogLevel::Error), 1) << text;
        UserData::Save();
        EXPECT_EQ(Preferences::GetString("user_data_corrupt"), text) << "a later save keeps the copy";
    }
}

// What is on the disk is one moment of the game: a save made by any code carries the profile as it
// is then, so a skin bought early in a run is never stored without the coins paid for it.
TEST_F(UserDataTest, EveryCommitCarriesTheProfileWithTheSkins) {
    UserData::Load(false);
    UserData::current->coin = 200;
    UserData::Save();
    // Paid in memory alone: no UserData::Save follows, so the stored profile still has 200 coins
    // until some other commit takes the new amount along.
    UserData::current->coin -= 200;
    SkinStore::Unlock(SkinRole::Hider, 2);
    SkinStore::Select(SkinRole::Hider, 2);
    // Another part of the game saves (the session counter does, seconds after the start), then the
    // run dies without a pause.
    UserData::CountUpPreference("count_ss");
    ASSERT_TRUE(Preferences::Save());
    Preferences::Close();
    // Dropping the profile makes the Load below read the stored text again instead of keeping the
    // object in memory.
    UserData::Unload();
    ASSERT_TRUE(Preferences::Open(dataDir));
    UserData::Load(false);
    EXPECT_TRUE(SkinStore::IsUnlocked(SkinRole::Hider, 2));
    EXPECT_EQ(UserData::current->coin, 0) << "the skin was paid for";
}

TEST_F(UserDataTest, SaveBeforeLoadDoesNothing) {
    UserData::Save();
    EXPECT_FALSE(Preferences::HasKey(ConstManager::UserDataKey));
}

TEST_F(UserDataTest, HandlerSavesOnEachPauseButNotOnResumeAndADuplicateRemovesItself) {
    auto& o = Create("saver");
    // Nothing here calls Load; adding the component does it, which is why the profile can be used
    // from the next line on.
    auto& handler = o.AddComponent<SerializeEventHandler>();
    EXPECT_EQ(handler.userData, UserData::current);
    int saves = 0;
    std::string last;
    for (int i = 0; i < 3; ++i) {
        // The clock stands still in this test, so the coins are what makes the stored text differ
        // from one pause to the next. A pause that failed to save would leave the text as it was
        // and the count short.
        UserData::current->coin = i + 1;
        engine->SetPaused(true);
        std::string stored = Preferences::GetString(ConstManager::UserDataKey);
        saves += stored != last ? 1 : 0;
        last = stored;
        engine->SetPaused(false);
        EXPECT_EQ(Preferences::GetString(ConstManager::UserDataKey), last) << "resume writes nothing";
    }
    EXPECT_EQ(saves, 3);

    Ref<SceneObject> second(&Create("saver2"));
    second->AddComponent<SerializeEventHandler>();
    // The duplicate takes its whole scene object with it, which the Ref shows by turning false.
    EXPECT_FALSE(second);
    EXPECT_EQ(UserData::current->session, 1);
}

}  // namespace
}  // namespace peekaboo
