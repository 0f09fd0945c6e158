#include "services/analytics/LocalRemoteConfig.h"

#include <optional>

#include "support/EngineFixture.h"

namespace peekaboo {
namespace {

using namespace std::chrono_literals;

class LocalRemoteConfigTest : public testing::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        remote = &World::Get().GetSystem<LocalRemoteConfig>();
        remote->settings().fetchLatency = 0.1;
        remote->settings().fetchesPerHour = 5;
        remote->settings().throttleSeconds = 600;
        // The lambda reads the member at each call, so a test moves the service's time by changing
        // now. Engine frames do not move it, and fetches made without touching now all fall at the
        // same instant.
        remote->clock = [this] { return now; };
        remote->SetDefaultsAsync(
            {{"interval", std::int64_t{30}}, {"threshold", 0.01}, {"levels", std::string("3|10|20")}});
    }

    // Five frames of 0.02 s cover the 0.1 s latency, so the answer is in by the return. The result
    // is empty if no answer came, which no comparison with a status accepts.
    std::optional<FetchTaskStatus> Fetch(double cacheExpiry = 0.0) {
        std::optional<FetchTaskStatus> status;
        remote->FetchAsync(cacheExpiry, [&](FetchTaskStatus s) { status = s; });
        Step(5);
        return status;
    }

    LocalRemoteConfig* remote = nullptr;
    std::chrono::system_clock::time_point now = std::chrono::system_clock::time_point(1'800'000'000s);
};

TEST_F(LocalRemoteConfigTest, FetchedValuesApplyOnlyOnceActivated) {
    remote->SetPublished("interval", 45);
    remote->SetPublished("levels", "7|12");
    EXPECT_EQ(remote->GetLong("interval"), 30);

    EXPECT_EQ(Fetch(), FetchTaskStatus::Completed);
    EXPECT_EQ(remote->Info().lastFetchStatus, LastFetchStatus::Success);
    EXPECT_EQ(remote->Info().fetchTime, now);
    EXPECT_EQ(remote->GetLong("interval"), 30) << "not active before activation";

    remote->ActivateAsync();
    EXPECT_EQ(remote->GetLong("interval"), 45);
    EXPECT_EQ(remote->GetString("levels"), "7|12");
    EXPECT_DOUBLE_EQ(remote->GetDouble("threshold"), 0.01) << "an unpublished key keeps its default";
    EXPECT_EQ(remote->GetLong("unknown"), 0);
}

TEST_F(LocalRemoteConfigTest, ValuesAreReadAsTextNumbersAndIntegers) {
    struct Case {
        nlohmann::json published;
        std::int64_t asLong;
        double asDouble;
        const char* asText;
    };
    // Numbers are read from the text form. Spaces around a number are ignored for GetLong and
    // GetDouble but kept by GetString, integers drop the fraction ("2.9" gives 2), and text that
    // is no number gives 0, which includes true.
    const Case cases[] = {
        {12, 12, 12.0, "12"},   {0.25, 0, 0.25, "0.25"},  {"40", 40, 40.0, "40"}, {" 7 ", 7, 7.0, " 7 "},
        {"2.9", 2, 2.9, "2.9"}, {"many", 0, 0.0, "many"}, {true, 0, 0.0, "true"}, {-3, -3, -3.0, "-3"},
    };
    for (const auto& c : cases) {
        remote->SetPublished("v", c.published);
        ASSERT_EQ(Fetch(), FetchTaskStatus::Completed);
        remote->ActivateAsync();
        EXPECT_EQ(remote->GetLong("v"), c.asLong) << c.published;
        EXPECT_DOUBLE_EQ(remote->GetDouble("v"), c.asDouble) << c.published;
        EXPECT_EQ(remote->GetString("v"), c.asText) << c.published;
        // There are eight cases and five fetches allowed an hour, so with a still clock the sixth
        // would fault.
        now += 1h;  // keep clear of throttling
    }
}

TEST_F(LocalRemoteConfigTest, NextFetchOutcomeSetsTaskAndLastFetchInformation) {
    struct Case {
        FetchOutcome outcome;
        FetchTaskStatus task;
        LastFetchStatus last;
        FetchFailureReason reason;
    };
    // The task status and the last fetch status are separate: a pending outcome completes its task
    // while the last fetch stays Pending with no failure reason.
    const Case cases[] = {
        {FetchOutcome::Error, FetchTaskStatus::Faulted, LastFetchStatus::Failure, FetchFailureReason::Error},
        {FetchOutcome::Throttled, FetchTaskStatus::Faulted, LastFetchStatus::Failure,
         FetchFailureReason::Throttled},
        {FetchOutcome::Pending, FetchTaskStatus::Completed, LastFetchStatus::Pending,
         FetchFailureReason::None},
    };
    remote->SetPublished("interval", 45);
    for (const auto& c : cases) {
        remote->SetNextFetchOutcome(c.outcome);
        EXPECT_EQ(Fetch(), c.task);
        EXPECT_EQ(remote->Info().lastFetchStatus, c.last);
        EXPECT_EQ(remote->Info().lastFetchFailureReason, c.reason);
        EXPECT_EQ(remote->nextFetchOutcome(), FetchOutcome::Normal) << "applies to one fetch";
        // Activation after such a fetch changes nothing: 45 is published but was never brought
        // over, so the default 30 remains.
        remote->ActivateAsync();
        EXPECT_EQ(remote->GetLong("interval"), 30) << "nothing fetched";
        now += 1h;
    }
}

TEST_F(LocalRemoteConfigTest, TooManyFetchesInAnHourAreThrottledForAWhile) {
    // All five fetches happen at the same clock time and use up the hour's allowance, so the sixth
    // is the first to be refused.
    for (int i = 0; i < 5; ++i)
        ASSERT_EQ(Fetch(), FetchTaskStatus::Completed) << i;
    EXPECT_EQ(Fetch(), FetchTaskStatus::Faulted);
    EXPECT_EQ(remote->Info().lastFetchFailureReason, FetchFailureReason::Throttled);
    EXPECT_EQ(remote->Info().throttledEndTime, now + 600s);

    now += 61min;  // the hour has passed but the throttle has not
    now -= 1min;
    // The two moves add up to exactly 60 minutes after the five fetches. That is past the end time
    // asserted above, 600 s being 10 minutes, and the fetch is still expected to be refused. At 71
    // minutes it goes through.
    EXPECT_EQ(Fetch(), FetchTaskStatus::Faulted);
    now += 11min;
    EXPECT_EQ(Fetch(), FetchTaskStatus::Completed);
}

TEST_F(LocalRemoteConfigTest, AThrottleTooLongForTheClockStillHolds) {
    remote->settings().throttleSeconds = 1e10;  // beyond a nanosecond clock's range once added
    for (int i = 0; i < 5; ++i)
        ASSERT_EQ(Fetch(), FetchTaskStatus::Completed) << i;
    EXPECT_EQ(Fetch(), FetchTaskStatus::Faulted);
    // An end time that wrapped round would lie in the past and lift the throttle at once; the end
    // only has to be far off, not exact.
    EXPECT_GT(remote->Info().throttledEndTime, now + 24h * 300);
    // Thirty days is far beyond the hour in which fetches are counted, so it is the throttle that
    // refuses the next one.
    now += 24h * 30;
    EXPECT_EQ(Fetch(), FetchTaskStatus::Faulted);
}

TEST_F(LocalRemoteConfigTest, CacheExpiryAnswersFromTheLastFetchWithoutAskingTheServer) {
    ASSERT_EQ(Fetch(), FetchTaskStatus::Completed);
    // The fetch just made now fills the allowance, so any further request to the server must
    // fault. The cached answer is 10 s old, within the 60 s expiry, and its success shows that no
    // request was made.
    remote->settings().fetchesPerHour = 1;
    now += 10s;
    EXPECT_EQ(Fetch(60.0), FetchTaskStatus::Completed);
    EXPECT_EQ(Fetch(0.0), FetchTaskStatus::Faulted) << "a zero expiry always asks, and is throttled here";
}

TEST_F(LocalRemoteConfigTest, PublishedValuesOfOtherTypesAreRefused) {
    LogCapture log;
    EXPECT_FALSE(remote->SetPublished("v", nlohmann::json::array({1})));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"v\""));
    EXPECT_TRUE(remote->SetPublished("v", 3));
    // Publishing null is accepted and removes the key.
    EXPECT_TRUE(remote->SetPublished("v", nullptr));
    EXPECT_FALSE(remote->published().contains("v"));
}

// Checks only that the keys are there after start, not what their values are.
TEST_F(LocalRemoteConfigTest, ShippedFilePublishesTheFourGameKeys) {
    for (const char* key :
         {"interstitialAds_Interval", "interstitialAds_MinLevel", "taichi_Threshold", "levelRateData"}) {
        EXPECT_TRUE(remote->published().contains(key)) << key;
    }
}

// The published file is read like every other: bounded, and refused with a reason and a place.
TEST(LocalRemoteConfigFileTest, APublishedFileIsBoundedAndRefusedWithItsReason) {
    // The text has 7 characters before the 300 * 1024 x's and 2 after them: 307200 + 9 = 307209,
    // the size in the expected error.
    std::string large = R"({"k": ")" + std::string(300 * 1024, 'x') + R"("})";
    struct Case {
        std::string text;
        const char* expected;
    };
    const Case cases[] = {
        {R"({"interstitialAds_Interval": 40, "levelRateData": "3|10"})",
         R"(={"interstitialAds_Interval":40,"levelRateData":"3|10"})"},
        {R"({"taichi_Threshold": 1e999})",
         "taichi_Threshold: line 1, column 22: the number 1e999 is too large"},
        {R"({"a": 1, "a": 2})", "duplicate field 'a'"},
        {R"([1])", "must be a JSON object"},
        {large, "the text is 307209 bytes, more than 65536"},
    };
    for (const Case& c : cases) {
        auto json = LocalRemoteConfig::ParsePublished(c.text);
        // The "=" marks a parsed result, so that it cannot pass for an error message. Both are
        // compared whole, so a change of wording in an error fails here too.
        EXPECT_EQ(json ? "=" + json->dump() : json.error(), c.expected);
    }
}

}  // namespace
}  // namespace peekaboo
