/*
 * Drives the ad manager against a local ad network and checks callbacks, waits, retries, stored
 * counts and analytics events. A test sets fill, latency or failure on the network, starts the
 * manager, then steps frames of 0.02 s, so 50 frames make one second. Show requests report through
 * callbacks that append to one shared list, which makes their order testable. Settings that affect
 * the first load or the first interval have to be in place before the manager is started.
 */
#include "game/ads/AdManager.h"

#include <cmath>
#include <map>

#include "engine/audio/AudioMixer.h"
#include "engine/platform/Preferences.h"
#include "game/analytics/ServicesFixture.h"

namespace peekaboo {
namespace {

class AdManagerTest : public testing::ServicesTest {
  protected:
    // An ad manager whose SDK is up and whose ads have loaded (fill permitting).
    AdManager& StartedAdManager(int interval = 30) {
        // Set before the manager exists, because its start begins the first wait with this value.
        // The 40 frames below use up 0.8 s of it, so an interval of 1 needs a few more frames and
        // one of 30 is still running.
        RemoteConfigControl::interstitialAds_Interval = interval;
        AdManager& ads = CreateAdManager();
        Step(40);
        return ads;
    }

    // Filled in call order by the callbacks from Note. Tests that check several phases clear it
    // between them.
    std::vector<std::string> calls;
    // The text is captured by value, since the callback runs frames after the argument is gone. It
    // also holds the fixture pointer, so it must not be called once the test is over.
    AdCallback Note(std::string what) {
        return [this, what] { calls.push_back(what); };
    }
};

// The ad is ready, so the running interval alone blocks it: 0.8 s of 30 s have passed. The caller
// still gets its close callback, without a frame in between, and neither success nor failure is
// reported.
TEST_F(AdManagerTest, InterstitialInsideTheIntervalOnlyCloses) {
    AdManager& ads = StartedAdManager();
    ASSERT_TRUE(ads.IsInterstitialReady());
    ads.ShowInterstitialAd(Note("closed"), Note("succeeded"), Note("failed"));
    EXPECT_EQ(calls, (std::vector<std::string>{"closed"}));
    EXPECT_FALSE(mediation().Showing());
}

TEST_F(AdManagerTest, InterstitialAfterTheIntervalWithNoAdFailsThenCloses) {
    // The first load starts during the frames inside StartedAdManager, so the fill has to be zero
    // before that call.
    mediation().settings().interstitialFill = 0.0;
    AdManager& ads = StartedAdManager(1);
    // 40 + 20 frames are 1.2 s, past the interval of 1 s. The same sum recurs in the tests below
    // that use this interval.
    Step(20);
    ASSERT_TRUE(ads.doneAdsInterval);
    ads.ShowInterstitialAd(Note("closed"), Note("succeeded"), Note("failed"));
    EXPECT_EQ(calls, (std::vector<std::string>{"failed", "closed"}));
    ads.ShowInterstitialAd(Note("closed"));  // without the optional callbacks
    EXPECT_EQ(calls.back(), "closed");
}

// The request clears doneAdsInterval at once, but success waits for the display event a frame
// later and the close callback for the hide event. The full-screen count rises by one for the
// whole sequence.
TEST_F(AdManagerTest, ShownInterstitialSucceedsOnDisplayClosesOnHideAndRestartsTheInterval) {
    AdManager& ads = StartedAdManager(1);
    Step(20);
    ads.ShowInterstitialAd(Note("closed"), Note("succeeded"), Note("failed"));
    EXPECT_FALSE(ads.doneAdsInterval);
    EXPECT_TRUE(calls.empty());
    Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"succeeded"}));
    Step(10);
    ASSERT_TRUE(mediation().Close());
    Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"succeeded", "closed"}));
    EXPECT_EQ(UserData::current->fullAdsCount, 1);
    EXPECT_EQ(EventNames(), (std::vector<std::string>{}));  // the session events need the tracker
    EXPECT_FALSE(ads.doneAdsInterval);
    // The wait counts from the close, not from the request. Had it started with the request, 12
    // frames would already have passed, and 12 + 49 = 61 frames would be over the 50 that make 1
    // s.
    Step(49);
    EXPECT_FALSE(ads.doneAdsInterval);
    Step(2);
    EXPECT_TRUE(ads.doneAdsInterval);
}

// Waits run side by side, and the first to end sets doneAdsInterval, even when a later call asked
// for a longer one.
TEST_F(AdManagerTest, IntervalRestartsDoNotStopEarlierWaits) {
    AdManager& ads = StartedAdManager(2);
    Step(61);
    ASSERT_TRUE(ads.doneAdsInterval);
    ads.SetAdsInterval();  // ends at +2 s
    Step(50);
    RemoteConfigControl::interstitialAds_Interval = 10;
    ads.SetAdsInterval();  // would end at +11 s; the first wait still ends at +2 s
    // 50 + 49 frames after the first restart are 1.98 s, just short of its 2 s. Two more frames
    // make 2.02 s.
    Step(49);
    EXPECT_FALSE(ads.doneAdsInterval);
    Step(2);
    EXPECT_TRUE(ads.doneAdsInterval);
}

TEST_F(AdManagerTest, IntervalWaitsRunInRealTimeAlsoWhileTheGameIsPaused) {
    AdManager& ads = StartedAdManager(1);
    Step(20);
    ASSERT_TRUE(ads.doneAdsInterval);
    // With a time scale of zero scaled time stands still, so a wait based on it would never end.
    // The scale is global and is put back at the end of the test.
    Time::timeScale = 0.0f;
    ads.SetAdsInterval();
    Step(49);
    EXPECT_FALSE(ads.doneAdsInterval);
    Step(2);
    EXPECT_TRUE(ads.doneAdsInterval);
    Time::timeScale = 1.0f;
}

// A display failure reports failure first and then close, so a caller that continues on close is
// not left waiting. The failures are counted in the preferences, and the third, fifth, sixth and
// tenth each send an event.
TEST_F(AdManagerTest, DisplayFailureFailsThenClosesAndCountsTheFailureMilestones) {
    Create("TrackerController").AddComponent<TrackerController>();
    AdManager& ads = StartedAdManager(0);
    mediation().settings().displayFail = true;
    std::vector<int> milestonesAfter;
    for (int failure = 1; failure <= 10; ++failure) {
        Step(40);  // the interval restarted by the last failure ends and a new ad loads
        ASSERT_TRUE(ads.IsInterstitialReady()) << failure;
        calls.clear();
        ads.ShowInterstitialAd(Note("closed"), Note("succeeded"), Note("failed"));
        // Taken after the request and before the frame that delivers the failure, so growth is
        // tied to this failure and not to the loading before it.
        const size_t sent = analytics().events().size();
        Step();
        EXPECT_EQ(calls, (std::vector<std::string>{"failed", "closed"}));
        if (analytics().events().size() > sent) milestonesAfter.push_back(failure);
    }
    // Ten failures leave ten in the store, so the count also goes up on failures that send no
    // event.
    EXPECT_EQ(Preferences::GetValue("count_inter_ads"), Preferences::Value(10));
    std::vector<std::string> names;
    for (const auto& name : EventNames()) {
        if (name.starts_with("fs_force_ad_")) names.push_back(name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"fs_force_ad_3", "fs_force_ad_5", "fs_force_ad_6",
                                               "fs_force_ad_10"}));
    EXPECT_EQ(milestonesAfter, (std::vector<int>{3, 5, 6, 10}));
}

// The delay doubles with each failure in a row up to 64 s. A successful load sets the attempt
// counter back to zero.
TEST_F(AdManagerTest, FailedLoadsBackOffTwoToSixtyFourSecondsAndASuccessResetsTheSeries) {
    mediation().settings().interstitialFill = 0.0;
    mediation().settings().loadLatency = 0.0;
    std::vector<double> failedAt;
    mediation().Interstitial.OnAdLoadFailedEvent.Subscribe(
        [&](const std::string&, const AdErrorInfo&) { failedAt.push_back(Time::time); });
    AdManager& ads = CreateAdManager();
    // One unit only, so that one series of retries runs.
    ads.InterstitialAdUnitId_StartAds = ads.InterstitialAdUnitId;
    // The waits 2 + 4 + 8 + 16 + 32 + 64 + 64 add up to 190 s, so 200 s leave room for the eight
    // failures that bound seven gaps.
    StepSeconds(200);
    ASSERT_GE(failedAt.size(), 8u);
    const double expected[] = {2, 4, 8, 16, 32, 64, 64};
    for (size_t i = 0; i < std::size(expected); ++i) {
        // Each answer comes one frame after the load it answers.
        EXPECT_NEAR(failedAt[i + 1] - failedAt[i], expected[i], 0.021) << "after failure " << i + 1;
    }
    EXPECT_EQ(ads.interstitialRetryAttempt, static_cast<int>(failedAt.size()));

    mediation().settings().interstitialFill = 1.0;
    // The pending wait is at most 64 s, so 65 s are enough for the retry that now finds an ad.
    StepSeconds(65);
    EXPECT_EQ(ads.interstitialRetryAttempt, 0);
    EXPECT_TRUE(ads.IsInterstitialReady());
}

// The start-up unit gets a single try. Later retries ask for the regular unit, which is why
// failures are counted per unit.
TEST_F(AdManagerTest, AFailedStartUpUnitIsNotLoadedAgainButTheRegularOneIs) {
    mediation().settings().interstitialFill = 0.0;
    std::map<std::string, int> failures;
    mediation().Interstitial.OnAdLoadFailedEvent.Subscribe(
        [&](const std::string& unit, const AdErrorInfo&) { ++failures[unit]; });
    AdManager& ads = CreateAdManager();
    StepSeconds(20);
    EXPECT_EQ(failures[ads.InterstitialAdUnitId_StartAds], 1);
    EXPECT_GE(failures[ads.InterstitialAdUnitId], 4);
}

// Rewarded ads keep their own attempt counter with the same delays. A failed display, unlike a
// failed load, brings a new load without a wait.
TEST_F(AdManagerTest, RewardedLoadsBackOffLikeInterstitialsAndADisplayFailureReloadsAtOnce) {
    mediation().settings().rewardedFill = 0.0;
    mediation().settings().loadLatency = 0.0;
    std::vector<double> failedAt;
    mediation().Rewarded.OnAdLoadFailedEvent.Subscribe(
        [&](const std::string&, const AdErrorInfo&) { failedAt.push_back(Time::time); });
    AdManager& ads = CreateAdManager();
    // Four waits make 2 + 4 + 8 + 16 = 30 s, so the fifth failure falls inside these 40 s.
    StepSeconds(40);
    ASSERT_GE(failedAt.size(), 5u);
    const double expected[] = {2, 4, 8, 16};
    for (size_t i = 0; i < std::size(expected); ++i)
        EXPECT_NEAR(failedAt[i + 1] - failedAt[i], expected[i], 0.021) << "after failure " << i + 1;

    mediation().settings().rewardedFill = 1.0;
    // The 32 s wait that began near 30 s ends near 62 s, and these 33 s run to about 73 s.
    StepSeconds(33);
    EXPECT_EQ(ads.rewardedRetryAttempt, 0);
    ASSERT_TRUE(ads.IsRewardedReady());

    mediation().settings().displayFail = true;
    ads.ShowRewardedAd(Note("succeeded"), Note("failed"));
    // With zero load latency two frames cover both the failed display and the replacement load.
    Step(2);
    EXPECT_TRUE(calls.empty()) << "a display failure reaches neither callback";
    EXPECT_TRUE(ads.IsRewardedReady()) << "the next one was loaded at once";
}

// The delay is two to the power of the attempt, with the exponent held at 6: attempt 5 gives 32,
// and 6, 7 and 40 all give 64. The last row shows that a long series of failures does not make the
// delay grow further.
TEST_F(AdManagerTest, RetryDelayTable) {
    const std::pair<int, float> cases[] = {{1, 2},  {2, 4},  {3, 8},  {4, 16},
                                           {5, 32}, {6, 64}, {7, 64}, {40, 64}};
    for (auto [attempt, delay] : cases)
        EXPECT_EQ(AdManager::RetryDelay(attempt), delay) << attempt;
}

TEST_F(AdManagerTest, RewardArrivesAQuarterSecondOfRealTimeAfterTheRewardAlsoAtTimeScaleZero) {
    for (float timeScale : {1.0f, 0.0f}) {
        Restart();
        AdManager& ads = StartedAdManager(30);
        // Minus one stands for not yet happened, so the assertion on rewardAt below fails if no
        // reward came. Both times are unscaled, because scaled time would give a difference of
        // zero in the paused round.
        double rewardAt = -1, succeededAt = -1;
        mediation().Rewarded.OnAdReceivedRewardEvent.Subscribe(
            [&](const std::string&, const AdReward&, const AdInfo&) { rewardAt = Time::unscaledTime; });
        Time::timeScale = timeScale;
        bool failed = false;
        ads.ShowRewardedAd([&] { succeededAt = Time::unscaledTime; }, [&] { failed = true; });
        // 80 frames are 1.6 s, enough for the ad to reach its reward and for the quarter second
        // after it.
        Step(80);
        EXPECT_FALSE(failed);
        ASSERT_GE(rewardAt, 0.0) << timeScale;
        EXPECT_NEAR(succeededAt - rewardAt, 0.25, 0.021) << timeScale;
        EXPECT_FALSE(ads.doneAdsInterval) << "a payout restarts the interval";
        EXPECT_EQ(UserData::current->rewardAdsCount, 1);
        Time::timeScale = 1.0f;
    }
}

// With no ad loaded the failure callback runs inside the request itself. An ad closed before its
// reward calls neither callback, so a caller must not count on an answer in that case.
TEST_F(AdManagerTest, RewardedWithoutAnAdFailsAtOnceAndClosedEarlyPaysNothing) {
    mediation().settings().rewardedFill = 0.0;
    AdManager& ads = StartedAdManager();
    ads.ShowRewardedAd(Note("succeeded"), Note("failed"));
    EXPECT_EQ(calls, (std::vector<std::string>{"failed"}));
    ads.ShowRewardedAd(Note("succeeded"));  // no failure callback given

    mediation().settings().rewardedFill = 1.0;
    // 70 s exceed the longest delay of 64 s, whatever attempt the series has reached.
    StepSeconds(70);  // the back-off retry loads one
    ASSERT_TRUE(ads.IsRewardedReady());
    calls.clear();
    ads.ShowRewardedAd(Note("succeeded"), Note("failed"));
    Step(20);
    ASSERT_TRUE(mediation().Close());
    // Two seconds are well past the quarter-second payout delay, so a late payout would show up
    // here.
    Step(100);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(ads.IsRewardedReady()) << "the next ad is loaded after the close";
}

// A callback given together with a scene object is dropped once that object is destroyed. This
// keeps it from touching a screen that has gone. The manager's own bookkeeping goes on regardless.
TEST_F(AdManagerTest, CallbackOfADestroyedOwnerIsSkipped) {
    AdManager& ads = StartedAdManager(1);
    Step(20);
    SceneObject& screen = Create("Screen");
    bool called = false;
    ads.ShowInterstitialAd(AdCallback([&] { called = true; }, screen));
    Step(2);
    SceneObject::Destroy(screen);
    Step(20);
    ASSERT_TRUE(mediation().Close());
    Step(2);
    EXPECT_FALSE(called);

    SceneObject& shop = Create("Shop");
    ads.ShowRewardedAd(AdCallback([&] { called = true; }, shop));
    Step(10);
    // Destroyed 0.2 s into the ad, before the reward, so the payout comes when the owner no longer
    // exists.
    SceneObject::Destroy(shop);
    Step(80);
    EXPECT_FALSE(called);
    EXPECT_EQ(UserData::current->rewardAdsCount, 1) << "the payout itself is still counted";
}

// The manager keeps one set of interstitial callbacks, not one for each request. A second request
// replaces the first set, its failed display uses it up, and the later close of the first ad finds
// nothing to call.
TEST_F(AdManagerTest, ANewRequestOverwritesTheCallbacksOfTheOneOnScreen) {
    AdManager& ads = StartedAdManager(1);
    Step(20);
    ads.ShowInterstitialAd(Note("first closed"));
    // The first request cleared the flag and its ad is still open, so the interval is ended by
    // hand and the next ad loaded directly. Otherwise the second request would stop at the
    // interval check and never reach the busy network.
    ads.doneAdsInterval = true;
    mediation().LoadInterstitial(ads.InterstitialAdUnitId);
    Step(30);
    ASSERT_TRUE(ads.IsInterstitialReady());
    ads.ShowInterstitialAd(Note("second closed"));  // the network is busy: it cannot be displayed
    Step(30);
    EXPECT_EQ(calls, (std::vector<std::string>{"second closed"}));
    ASSERT_TRUE(mediation().Close());  // the first ad goes away: its request was overtaken
    Step(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"second closed"}));
}

// The sums are 0.004, 0.008 and 0.012, and the third one reaches the threshold. The event carries
// the whole sum, not the last impression, and the stored sum then starts again from zero.
TEST_F(AdManagerTest, RevenueReachingTheThresholdSendsTheEventAndResetsTheSum) {
    AdManager& ads = StartedAdManager();
    const AdInfo impression{"unit", "INTER", "Local", 0.004};
    std::vector<size_t> eventsAfter;
    for (int i = 0; i < 3; ++i) {
        ads.ImpressionSuccessEvent(&impression);
        eventsAfter.push_back(analytics().events().size());
    }
    EXPECT_EQ(eventsAfter, (std::vector<size_t>{0, 0, 1}));
    const auto& event = analytics().events().back();
    EXPECT_EQ(event.name, "ad_revenue_with_threshold");
    ASSERT_EQ(event.parameters.size(), 2u);
    EXPECT_EQ(event.parameters[0].name, "currency");
    EXPECT_EQ(std::get<std::string>(event.parameters[0].value), "usd");
    EXPECT_EQ(event.parameters[1].name, "value");
    EXPECT_NEAR(std::get<double>(event.parameters[1].value), 0.012, 1e-6);
    EXPECT_EQ(Preferences::GetValue("TaichiTroasCache"), Preferences::Value(0.0f));

    // A null impression is ignored: it adds no revenue and sends no event.
    ads.ImpressionSuccessEvent(nullptr);
    EXPECT_EQ(analytics().events().size(), 1u);
}

TEST_F(AdManagerTest, RevenueThresholdIsReachedAtEquality) {
    struct Case {
        float threshold;
        double revenue;
        size_t events;
        float stored;
    };
    const Case cases[] = {
        {0.01f, 0.01, 1, 0.0f},
        {0.0125f, 0.012, 0, 0.012f},
    };
    for (const auto& c : cases) {
        Restart();
        AdManager& ads = StartedAdManager();
        RemoteConfigControl::taichi_Threshold = c.threshold;
        const AdInfo impression{"unit", "INTER", "Local", c.revenue};
        ads.ImpressionSuccessEvent(&impression);
        EXPECT_EQ(analytics().events().size(), c.events) << c.threshold;
        EXPECT_EQ(Preferences::GetValue("TaichiTroasCache"), Preferences::Value(c.stored)) << c.threshold;
    }
}

TEST_F(AdManagerTest, TheBannerGoesUpASecondAfterTheSdkStarts) {
    mediation().settings().loadLatency = 0.0;
    CreateAdManager();
    // One second after the SDK came up is about 1.12 s from the start, so the banner is still
    // hidden at 1.0 s and visible at 1.2 s.
    StepSeconds(1.0);  // the SDK is up from about 0.12 s
    EXPECT_FALSE(mediation().bannerVisible());
    StepSeconds(0.2);
    EXPECT_TRUE(mediation().bannerVisible());
}

TEST_F(AdManagerTest, ImpressionsOfEveryFormatFeedTheRevenueSum) {
    mediation().settings().bannerRevenue = 0.001;
    AdManager& ads = StartedAdManager(1);
    Step(50);  // the banner shows a second after the SDK starts, once it has loaded
    EXPECT_TRUE(mediation().bannerVisible());
    ads.ShowRewardedAd(nullptr);
    Step(2);
    // The banner adds 0.001 and the rewarded ad the other 0.004. The total stays under the
    // threshold, so it can still be read from the store.
    EXPECT_NEAR(Preferences::GetFloat("TaichiTroasCache"), 0.005f, 1e-6);
}

// With nothing stored, four defaults are written and both volumes go to 0 dB. With Sound and
// UnlockHider already there, the missing Music and UnlockSeeker stay missing, and the absent Music
// counts as off.
TEST_F(AdManagerTest, FirstStartWritesItsDefaultsOnceAndAppliesTheSoundSwitch) {
    struct Case {
        std::vector<std::pair<const char*, int>> stored;
        // An empty optional means that the key must still be absent after the start.
        std::vector<std::pair<const char*, std::optional<int>>> expected;
        float effectVolume;
        float musicVolume;
    };
    // "Sound" drives the effects and "Music" the music.
    const Case cases[] = {
        {{}, {{"Music", 1}, {"Sound", 1}, {"UnlockHider", 1}, {"UnlockSeeker", 1}}, 0.0f, 0.0f},
        {{{"Sound", 0}, {"UnlockHider", 101}},
         {{"Music", std::nullopt}, {"Sound", 0}, {"UnlockHider", 101}, {"UnlockSeeker", std::nullopt}},
         -80.0f,
         -80.0f},
        {{{"Sound", 1}, {"Music", 0}}, {{"Music", 0}, {"Sound", 1}}, 0.0f, -80.0f},
        {{{"Sound", 0}, {"Music", 1}}, {{"Music", 1}, {"Sound", 0}}, -80.0f, 0.0f},
    };
    for (const auto& c : cases) {
        Restart();
        for (auto [key, value] : c.stored)
            Preferences::SetInt(key, value);
        auto mixer = std::make_shared<AudioMixer>();
        mixer->ExposeVolume("MusicVolume", mixer->AddGroup("Music"));
        mixer->ExposeVolume("EffectVolume", mixer->AddGroup("Effects"));
        // 10 dB is neither of the expected levels, so a volume that the start did not write is
        // noticed.
        mixer->SetFloat("MusicVolume", 10.0f);
        mixer->SetFloat("EffectVolume", 10.0f);
        AdManager& ads = CreateAdManager();
        // Assigned before the first frame, in which the start applies the switches to the mixer.
        ads.audioMixer = mixer;
        Step();
        for (auto [key, value] : c.expected) {
            if (value) {
                EXPECT_EQ(Preferences::GetValue(key), Preferences::Value(*value)) << key;
            } else {
                EXPECT_FALSE(Preferences::HasKey(key)) << key;
            }
        }
        float db = 1.0f;
        ASSERT_TRUE(mixer->GetFloat("MusicVolume", db));
        EXPECT_EQ(db, c.musicVolume);
        ASSERT_TRUE(mixer->GetFloat("EffectVolume", db));
        EXPECT_EQ(db, c.effectVolume);
    }
}

TEST_F(AdManagerTest, AdCountEventsInTheFirstSessionStopAfterTenAndRewardMilestonesAfterThree) {
    Create("TrackerController").AddComponent<TrackerController>();
    // With zero revenue no threshold event can get in among the count events compared below.
    mediation().settings().revenue = 0.0;
    AdManager& ads = StartedAdManager(0);
    mediation().settings().rewardDelay = 0.0;
    // One more than the limit of ten: the eleventh ad sends nothing but is still counted, as the
    // last check shows.
    for (int i = 0; i < 11; ++i) {
        ads.doneAdsInterval = true;
        ads.ShowInterstitialAd(nullptr);
        Step(12);
        ASSERT_TRUE(mediation().Close()) << i;
        // 0.6 s cover the quarter-second payout delay and the load of the next ad.
        Step(30);
    }
    for (int i = 0; i < 4; ++i) {
        ads.ShowRewardedAd(nullptr);
        Step(12);
        ASSERT_TRUE(mediation().Close()) << i;
        Step(30);
    }
    std::vector<std::string> expected;
    for (int n = 1; n <= 10; ++n) {
        expected.push_back("session1_fullads_" + std::to_string(n));
        expected.push_back("day1_fullads_" + std::to_string(n));
    }
    for (int n = 1; n <= 4; ++n) {
        expected.push_back("session1_rewardads_" + std::to_string(n));
        expected.push_back("day1_rewardads_" + std::to_string(n));
        if (n <= 3) expected.push_back("fs_reward_ad_success_" + std::to_string(n));
    }
    EXPECT_EQ(EventNames(), expected);
    EXPECT_EQ(UserData::current->fullAdsCount, 11);
}

// One more would overflow the 32-bit count, so it holds at its maximum. The close callback still
// runs.
TEST_F(AdManagerTest, AnAdCountAtTheTopOfItsRangeStaysThere) {
    AdManager& ads = StartedAdManager(1);
    UserData::current->fullAdsCount = std::numeric_limits<std::int32_t>::max();
    Step(20);
    ads.ShowInterstitialAd(Note("closed"));
    Step(10);
    ASSERT_TRUE(mediation().Close());
    Step();
    EXPECT_EQ(calls.back(), "closed");
    EXPECT_EQ(UserData::current->fullAdsCount, std::numeric_limits<std::int32_t>::max());
}

// The session1 events depend on the session number alone and the day1 events on the active day
// alone. Session 2 on day 1 therefore keeps only the day1 ones. The reward milestone depends on
// neither.
TEST_F(AdManagerTest, AdCountEventsGoOnlyToAFirstSessionAndAFirstDay) {
    struct Case {
        int session;
        int dayActive;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {1,
         1,
         {"session1_fullads_1", "day1_fullads_1", "session1_rewardads_1", "day1_rewardads_1",
          "fs_reward_ad_success_1"}},
        {2, 1, {"day1_fullads_1", "day1_rewardads_1", "fs_reward_ad_success_1"}},
        {1, 2, {"session1_fullads_1", "session1_rewardads_1", "fs_reward_ad_success_1"}},
        {3, 2, {"fs_reward_ad_success_1"}},
    };
    for (const auto& c : cases) {
        Restart();
        Create("TrackerController").AddComponent<TrackerController>();
        mediation().settings().revenue = 0.0;
        AdManager& ads = StartedAdManager(0);
        mediation().settings().rewardDelay = 0.0;
        UserData::current->session = c.session;
        UserData::current->dayActive = c.dayActive;
        ads.ShowInterstitialAd(nullptr);
        Step(12);
        ASSERT_TRUE(mediation().Close());
        Step(30);
        ads.ShowRewardedAd(nullptr);
        Step(12);
        ASSERT_TRUE(mediation().Close());
        Step(30);
        EXPECT_EQ(EventNames(), c.expected) << "session " << c.session << ", day " << c.dayActive;
    }
}

// The pause comes before success and the resume after the close callback, so game code run by that
// callback still finds the audio paused. An unpaid rewarded ad resumes it as well.
TEST_F(AdManagerTest, AudioPausesWhileAFullScreenAdIsOnScreen) {
    AdManager& ads = StartedAdManager(0);
    ads.AudioPauseAction = [this] { calls.push_back("pause"); };
    ads.AudioResumeAction = [this] { calls.push_back("resume"); };
    ads.ShowInterstitialAd(Note("closed"), Note("succeeded"));
    Step(12);
    ASSERT_TRUE(mediation().Close());
    Step(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"pause", "succeeded", "closed", "resume"}));

    calls.clear();
    ads.ShowRewardedAd(Note("rewarded"));
    Step(12);
    ASSERT_TRUE(mediation().Close());  // before the reward
    Step(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"pause", "resume"}));
}

}  // namespace
}  // namespace peekaboo
