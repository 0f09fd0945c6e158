#include "game/ads/RemoteConfigControl.h"

#include "engine/platform/Preferences.h"
#include "game/analytics/ServicesFixture.h"

namespace peekaboo {
namespace {

class RemoteConfigControlTest : public testing::ServicesTest {
  protected:
    RemoteConfigControl& Control() { return RemoteConfigControl::Instance(); }

    // Starts the component's fetch and lets it complete; the log lines it wrote.
    std::vector<LogLine> InitializeAndFetch() {
        // The capture opens before the start, so lines written inside the call itself are kept
        // along with those of the later frames.
        LogCapture log;
        Control().InitializeRemoteConfig();
        // Six frames of 0.02 s make 0.12 s, just past the 0.1 s fetch latency set by the fixture.
        Step(6);
        return log.Take();
    }
};

TEST_F(RemoteConfigControlTest, BuiltInValuesHoldBeforeAnyFetch) {
    EXPECT_EQ(RemoteConfigControl::interstitialAds_Interval, 30);
    EXPECT_EQ(RemoteConfigControl::interstitialAds_MinLevel, 1);
    EXPECT_FLOAT_EQ(RemoteConfigControl::taichi_Threshold, 0.01f);
    EXPECT_EQ(RemoteConfigControl::levelRateData, "3|10|20");
    // The built-in text is in place, but the list stays empty until something parses it, so
    // readers of the list depend on a fetch or a cache load having run.
    EXPECT_TRUE(RemoteConfigControl::rateLevels.empty());
}

TEST_F(RemoteConfigControlTest, RatingLevelsParseOrFallBackWhole) {
    // One bad item rejects the whole text: "2|4|x" gives 3, 10, 20 and not 2, 4. Spaces round a
    // number and a leading sign are accepted, while a missing item, a fraction or a number above
    // the 32-bit limit of 2147483647 is not.
    const std::pair<const char*, std::vector<std::int32_t>> cases[] = {
        {"3|10|20", {3, 10, 20}},     {"5", {5}},          {" 7 | 12 ", {7, 12}},
        {"2|4|x", {3, 10, 20}},       {"", {3, 10, 20}},   {"4||9", {3, 10, 20}},
        {"+6|-2", {6, -2}},           {"4|", {3, 10, 20}}, {"1.5", {3, 10, 20}},
        {"99999999999", {3, 10, 20}},
    };
    for (const auto& [text, expected] : cases) {
        // The 42 shows that parsing replaces the list. If it appended, "5" would give 42, 5, and
        // if it left the list alone on bad text, 42 would remain.
        RemoteConfigControl::rateLevels = {42};
        RemoteConfigControl::levelRateData = text;
        RemoteConfigControl::ParseRateLevelData();
        EXPECT_EQ(RemoteConfigControl::rateLevels, expected) << '"' << text << '"';
    }
}

TEST_F(RemoteConfigControlTest, SuccessfulFetchAppliesCachesAndLogsThePublishedValues) {
    remote().SetPublished("interstitialAds_Interval", 45);
    remote().SetPublished("interstitialAds_MinLevel", 3);
    remote().SetPublished("taichi_Threshold", 0.05);
    // The spaces are there on purpose: the field, the log and the cache keep the text as
    // published, and only the parsed list drops them.
    remote().SetPublished("levelRateData", " 7 | 12 ");
    int done = 0;
    Control().OnFetchDone = [&] { ++done; };

    auto lines = InitializeAndFetch();
    std::vector<std::string> texts;
    for (const auto& line : lines) {
        // Progress lines are left out so that the fixed positions checked below do not depend on
        // how many there are.
        if (line.text.find("Loading") == std::string::npos) texts.push_back(line.text);
    }
    // Four lines are read from the front and five from the back, so with fewer than nine the two
    // groups would overlap or the indexing would run out of bounds.
    ASSERT_GE(texts.size(), 9u);
    EXPECT_EQ(texts[0], "RemoteConfig configured and ready!");
    EXPECT_EQ(texts[1], "Fetching data...");
    EXPECT_EQ(texts[2], "Fetch completed successfully!");
    // `rfind` with position 0 matches only at the start of the line, which leaves the changing
    // fetch time out of the comparison.
    EXPECT_EQ(texts[3].rfind("Remote data loaded and ready (last fetch time ", 0), 0u) << texts[3];
    EXPECT_EQ(std::vector<std::string>(texts.end() - 5, texts.end()),
              (std::vector<std::string>{"Fetch Values: ", "interstitialAds_Interval: 45",
                                        "interstitialAds_MinLevel: 3", "taichi_Threshold: 0.05",
                                        "levelRateData:  7 | 12 "}));
    // This walks the unfiltered lines, so it also relies on the five value lines being the very
    // last ones logged.
    for (auto line = lines.end() - 5; line != lines.end(); ++line)
        EXPECT_EQ(line->level, LogLevel::Warning) << line->text;

    EXPECT_EQ(done, 1);
    EXPECT_TRUE(Control().isDataFetched);
    EXPECT_EQ(RemoteConfigControl::interstitialAds_Interval, 45);
    EXPECT_EQ(RemoteConfigControl::rateLevels, (std::vector<std::int32_t>{7, 12}));
    EXPECT_EQ(Preferences::GetValue("interstitialAds_Interval"), Preferences::Value(45));
    EXPECT_EQ(Preferences::GetValue("interstitialAds_MinLevel"), Preferences::Value(3));
    // The threshold is published as a double but is expected in the cache as a float.
    EXPECT_EQ(Preferences::GetValue("taichi_Threshold"), Preferences::Value(0.05f));
    EXPECT_EQ(Preferences::GetValue("levelRateData"), Preferences::Value(std::string(" 7 | 12 ")));

    // A later fetch asks the server again rather than answering from what it fetched before.
    remote().SetPublished("interstitialAds_Interval", 50);
    Control().FetchDataAsync();
    Step(6);
    EXPECT_EQ(RemoteConfigControl::interstitialAds_Interval, 50);
}

TEST_F(RemoteConfigControlTest, UnpublishedKeysKeepTheValuesInForceAsDefaults) {
    for (const char* key :
         {"interstitialAds_Interval", "interstitialAds_MinLevel", "taichi_Threshold", "levelRateData"}) {
        // Null stands for a key the server does not publish.
        remote().SetPublished(key, nullptr);
    }
    // 12 differs from the built-in 30, so the check can tell the value in force from the built-in
    // one.
    RemoteConfigControl::interstitialAds_Interval = 12;  // e.g. from the cache
    auto lines = InitializeAndFetch();
    EXPECT_EQ(RemoteConfigControl::interstitialAds_Interval, 12);
    EXPECT_FLOAT_EQ(RemoteConfigControl::taichi_Threshold, 0.01f);
    EXPECT_EQ(RemoteConfigControl::levelRateData, "3|10|20");
    // A successful fetch writes the cache even for keys that were not published, using the value
    // in force.
    EXPECT_EQ(Preferences::GetString("levelRateData"), "3|10|20");
    for (const auto& line : lines)
        EXPECT_NE(line.level, LogLevel::Error) << line.text;
    EXPECT_EQ(RemoteConfigControl::rateLevels, (std::vector<std::int32_t>{3, 10, 20}));
}

TEST_F(RemoteConfigControlTest, FailedFetchesLogWhyLeaveTheValuesAndStillCallOnFetchDone) {
    struct Case {
        FetchOutcome outcome;
        const char* task;
        const char* status;
    };
    // The task line and the status line are separate results. In the pending case the task
    // completes, yet the status is not a success, so the values must still not be applied.
    const Case cases[] = {
        {FetchOutcome::Throttled, "Fetch encountered an error.", "Fetch throttled until 20"},
        {FetchOutcome::Error, "Fetch encountered an error.", "Fetch failed for unknown reason"},
        {FetchOutcome::Pending, "Fetch completed successfully!", "Latest Fetch call still pending."},
    };
    // The waiting 45 would show up in the field or the cache if one of these fetches were applied
    // by mistake.
    remote().SetPublished("interstitialAds_Interval", 45);
    for (const auto& c : cases) {
        remote().SetNextFetchOutcome(c.outcome);
        int done = 0;
        // The callback is replaced in each round, so every outcome is counted in its own `done`.
        Control().OnFetchDone = [&] { ++done; };
        LogCapture log;
        Control().FetchDataAsync();
        Step(6);
        EXPECT_TRUE(log.Contains(c.task)) << c.status;
        EXPECT_TRUE(log.Contains(c.status)) << c.status;
        EXPECT_EQ(done, 1);
        EXPECT_FALSE(Control().isDataFetched);
        EXPECT_EQ(RemoteConfigControl::interstitialAds_Interval, 30);
        EXPECT_FALSE(Preferences::HasKey("interstitialAds_Interval"));
    }
}

TEST_F(RemoteConfigControlTest, PublishedNumbersThatAreNotNumbersKeepTheValuesInForce) {
    remote().SetPublished("interstitialAds_Interval", "soon");
    remote().SetPublished("interstitialAds_MinLevel", "");
    remote().SetPublished("taichi_Threshold", "0.02");
    RemoteConfigControl::interstitialAds_Interval = 25;
    // The helper opens a capture of its own inside this one, and its returned lines are ignored
    // here; the checks read the outer capture.
    LogCapture log;
    InitializeAndFetch();
    EXPECT_EQ(RemoteConfigControl::interstitialAds_Interval, 25);
    EXPECT_EQ(RemoteConfigControl::interstitialAds_MinLevel, 1);
    EXPECT_FLOAT_EQ(RemoteConfigControl::taichi_Threshold, 0.02f);
    // One error is logged for each rejected number. The threshold is not among them, because the
    // text "0.02" reads as a number and is applied.
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"interstitialAds_Interval\""));
    EXPECT_EQ(Preferences::GetInt("interstitialAds_Interval"), 25) << "the cache keeps the good value";
}

TEST_F(RemoteConfigControlTest, PublishedNumbersTooLargeForTheirFieldKeepTheValuesInForce) {
    remote().SetPublished("interstitialAds_Interval", 1e300);
    // This is 2 to the power 32, which would wrap to 0 if it were cut down to 32 bits; the field
    // must stay at 1 instead.
    remote().SetPublished("interstitialAds_MinLevel", 4294967296.0);
    // The range check works in both directions: this lies far below the lowest float, about
    // -3.4e38.
    remote().SetPublished("taichi_Threshold", -1e300);
    RemoteConfigControl::interstitialAds_Interval = 25;
    LogCapture log;
    InitializeAndFetch();
    EXPECT_EQ(RemoteConfigControl::interstitialAds_Interval, 25);
    EXPECT_EQ(RemoteConfigControl::interstitialAds_MinLevel, 1);
    EXPECT_FLOAT_EQ(RemoteConfigControl::taichi_Threshold, 0.01f);
    EXPECT_EQ(log.Count(LogLevel::Error), 3);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"interstitialAds_Interval\" is 1e+300, out of range"));
}

TEST_F(RemoteConfigControlTest, CachedValuesAreRestoredWithDefaultsForAbsentKeys) {
    // None of these equals its built-in value, so the checks prove that an absent key brings back
    // the built-in value and does not keep what the field held.
    RemoteConfigControl::interstitialAds_Interval = 99;
    RemoteConfigControl::interstitialAds_MinLevel = 99;
    RemoteConfigControl::taichi_Threshold = 9.0f;
    RemoteConfigControl::levelRateData = "1";
    RemoteConfigControl::LoadCachedData();
    EXPECT_EQ(RemoteConfigControl::interstitialAds_Interval, 30);
    EXPECT_EQ(RemoteConfigControl::interstitialAds_MinLevel, 1);
    EXPECT_FLOAT_EQ(RemoteConfigControl::taichi_Threshold, 0.01f);
    EXPECT_EQ(RemoteConfigControl::levelRateData, "3|10|20");
    // Loading the cache also parses the rating text, so no separate parse call is needed.
    EXPECT_EQ(RemoteConfigControl::rateLevels, (std::vector<std::int32_t>{3, 10, 20}));

    Preferences::SetInt("interstitialAds_Interval", 20);
    Preferences::SetInt("interstitialAds_MinLevel", 4);
    Preferences::SetFloat("taichi_Threshold", 0.2f);
    Preferences::SetString("levelRateData", "8");
    RemoteConfigControl::LoadCachedData();
    EXPECT_EQ(RemoteConfigControl::interstitialAds_Interval, 20);
    EXPECT_EQ(RemoteConfigControl::interstitialAds_MinLevel, 4);
    EXPECT_FLOAT_EQ(RemoteConfigControl::taichi_Threshold, 0.2f);
    EXPECT_EQ(RemoteConfigControl::rateLevels, (std::vector<std::int32_t>{8}));
}

TEST_F(RemoteConfigControlTest, TheInstanceIsMadeOnFirstUseAndSurvivesSceneLoads) {
    RemoteConfigControl& control = Control();
    EXPECT_EQ(&Control(), &control);
    // Living in the persistent scene is what keeps the component alive when another scene is
    // loaded.
    EXPECT_EQ(&control.sceneObject().scene(), &world().Persistent());
}

}  // namespace
}  // namespace peekaboo
