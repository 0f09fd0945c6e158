/*
 * Tests the local ad network through the notifications it sends. The fixture subscribes to the
 * events of interstitial, rewarded and banner ads and writes each into one recorder, so a test can
 * compare the whole sequence. A full-screen ad is loaded, shown and closed, in that order, and the
 * SDK must be started first with a well-formed key. Latencies and delays pass with engine frames
 * of 0.02 s, so step counts translate directly into seconds.
 */
#include "services/mediation/LocalMediation.h"
#include "support/FastServices.h"

#include <string>
#include <vector>

#include "services/ServiceDispatcher.h"
#include "support/EngineFixture.h"

namespace peekaboo {
namespace {

const std::string kKey(86, 'k');
// Sixteen lower-case hex digits, the form ServiceSettingsTest expects of the shipped ad unit ids.
const std::string kUnit = "0123456789abcdef";

// Writes down every notification of the network, with the real time it arrived.
struct Recorder {
    std::vector<std::string> seen;
    std::vector<double> at;
    void Add(std::string what) {
        seen.push_back(std::move(what));
        at.push_back(Time::unscaledTime);
    }
};

class LocalMediationTest : public testing::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        sdk = &World::Get().GetSystem<LocalMediation>();
        auto& s = sdk->settings();
        testing::TuneForTests(s);
        s.closeDelay = 0.4;
        // Both kinds of ad share these events through a common base; the casts give the braced
        // list the single element type it needs. The recorder does not note which kind sent an
        // event.
        for (FullScreenAdEvents* events : {static_cast<FullScreenAdEvents*>(&sdk->Interstitial),
                                           static_cast<FullScreenAdEvents*>(&sdk->Rewarded)}) {
            events->OnAdLoadedEvent.Subscribe(
                [this](const std::string&, const AdInfo&) { rec.Add("loaded"); });
            events->OnAdLoadFailedEvent.Subscribe([this](const std::string&, const AdErrorInfo& e) {
                rec.Add("loadFailed " + std::to_string(e.code));
            });
            events->OnAdDisplayedEvent.Subscribe(
                [this](const std::string&, const AdInfo&) { rec.Add("displayed"); });
            events->OnAdDisplayFailedEvent.Subscribe(
                [this](const std::string&, const AdErrorInfo&, const AdInfo&) { rec.Add("displayFailed"); });
            events->OnAdHiddenEvent.Subscribe(
                [this](const std::string&, const AdInfo&) { rec.Add("hidden"); });
            // The info comes as a pointer here and may be null, which is recorded as -1.
            events->OnAdRevenuePaidEvent.Subscribe([this](const std::string&, const AdInfo* info) {
                rec.Add("revenue " + std::to_string(info ? info->revenue : -1.0));
            });
        }
        sdk->Rewarded.OnAdReceivedRewardEvent.Subscribe(
            [this](const std::string&, const AdReward&, const AdInfo&) { rec.Add("reward"); });
        sdk->Banner.OnAdRevenuePaidEvent.Subscribe(
            [this](const std::string&, const AdInfo*) { rec.Add("banner"); });
    }

    void StartSdk() {
        sdk->SetSdkKey(kKey);
        sdk->InitializeSdk();
        Step(5);
        ASSERT_TRUE(sdk->IsInitialized());
    }

    LocalMediation* sdk = nullptr;
    Recorder rec;
};

TEST_F(LocalMediationTest, StartsAfterItsLatencyOnlyWithAWellFormedKey) {
    int started = 0;
    sdk->OnSdkInitializedEvent.Subscribe([&] { ++started; });
    LogCapture log;
    // The keys fail in turn for being empty, for being one character short, and for a '!' in a key
    // of the right length.
    for (const std::string& bad : {std::string(), std::string(85, 'k'), std::string(85, 'k') + "!"}) {
        sdk->SetSdkKey(bad);
        sdk->InitializeSdk();
    }
    Step(10);
    EXPECT_EQ(started, 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 3);
    // The 85 k's occur in both of the longer bad keys, so one search covers the two.
    EXPECT_FALSE(log.Contains(std::string(85, 'k'))) << "the key must stay out of the log";

    sdk->SetSdkKey(kKey);
    sdk->InitializeSdk();
    // The start takes 0.1 s: nothing after four frames, the event on the fifth.
    Step(4);
    EXPECT_EQ(started, 0);
    Step();
    EXPECT_EQ(started, 1);
}

TEST_F(LocalMediationTest, LoadAnswersAfterItsLatencyByFill) {
    sdk->LoadInterstitial(kUnit);  // before the SDK started
    Step();
    // A load before the start is not dropped silently: it fails with code -1 by the next frame.
    EXPECT_EQ(rec.seen, (std::vector<std::string>{"loadFailed -1"}));
    StartSdk();
    rec = {};

    sdk->settings().interstitialFill = 0.0;
    sdk->LoadInterstitial(kUnit);
    const double asked = Time::unscaledTime;
    // Thirty frames are 0.6 s, enough for the 0.5 s load latency. With a fill of 0 a load never
    // finds an ad, and with 1 it always does.
    Step(30);
    ASSERT_EQ(rec.seen, (std::vector<std::string>{"loadFailed 204"}));
    EXPECT_NEAR(rec.at[0] - asked, 0.5, 1e-4);
    EXPECT_FALSE(sdk->IsInterstitialReady(kUnit));

    sdk->settings().interstitialFill = 1.0;
    sdk->LoadInterstitial(kUnit);
    sdk->LoadInterstitial(kUnit);  // one load at a time per unit
    Step(30);
    // The recorder was not cleared, so the earlier failure still leads the list. The two requests
    // gave a single "loaded".
    EXPECT_EQ(rec.seen, (std::vector<std::string>{"loadFailed 204", "loaded"}));
    EXPECT_TRUE(sdk->IsInterstitialReady(kUnit));
}

TEST_F(LocalMediationTest, InterstitialShowsUntilClosedAfterItsCloseDelayAndPaysOnce) {
    StartSdk();
    sdk->LoadInterstitial(kUnit);
    Step(30);
    sdk->ShowInterstitial(kUnit);
    // Showing uses the ad up at once, so another show needs another load.
    EXPECT_FALSE(sdk->IsInterstitialReady(kUnit));
    auto showing = sdk->Showing();
    ASSERT_TRUE(showing);
    EXPECT_EQ(showing->kind, FullScreenAdKind::Interstitial);
    // Closing is refused until the 0.4 s close delay has passed, which is the 20 frames stepped
    // next.
    EXPECT_FALSE(sdk->Close());
    Step(20);
    EXPECT_TRUE(sdk->Close());
    EXPECT_FALSE(sdk->Showing());
    // Showing() is empty as soon as Close succeeds; one more frame is run before the notifications
    // are compared.
    Step();
    EXPECT_EQ(rec.seen, (std::vector<std::string>{"loaded", "displayed", "revenue 0.004000", "hidden"}));
}

TEST_F(LocalMediationTest, ShowWithoutAnAdOrWithDisplayFailureReportsDisplayFailed) {
    StartSdk();
    sdk->ShowInterstitial(kUnit);
    Step();
    sdk->settings().displayFail = true;
    // The load still succeeds with displayFail set; the failure comes only at the show.
    sdk->LoadInterstitial(kUnit);
    Step(30);
    sdk->ShowInterstitial(kUnit);
    Step();
    EXPECT_EQ(rec.seen, (std::vector<std::string>{"displayFailed", "loaded", "displayFailed"}));
    EXPECT_FALSE(sdk->Showing());
    EXPECT_FALSE(sdk->IsInterstitialReady(kUnit)) << "a failed display uses the ad up";
}

TEST_F(LocalMediationTest, RewardedPaysAfterItsWatchTimeAndNotWhenClosedEarlier) {
    StartSdk();
    for (bool watchToTheEnd : {true, false}) {
        rec = {};
        sdk->LoadRewardedAd(kUnit);
        Step(30);
        sdk->ShowRewardedAd(kUnit);
        const double shown = Time::unscaledTime;
        // Fifty frames are 1.0 s, the full watch time. Twenty-five are 0.5 s: past the 0.4 s close
        // delay, so Close works, but too early for the reward.
        Step(watchToTheEnd ? 50 : 25);
        EXPECT_TRUE(sdk->Close());
        // Runs 1.2 s more, beyond the moment the reward would have been due, to show that an early
        // close cancels it for good.
        Step(60);
        const bool rewarded = std::find(rec.seen.begin(), rec.seen.end(), "reward") != rec.seen.end();
        EXPECT_EQ(rewarded, watchToTheEnd);
        if (rewarded) {
            auto at = rec.at[std::find(rec.seen.begin(), rec.seen.end(), "reward") - rec.seen.begin()];
            EXPECT_NEAR(at - shown, 1.0, 1e-4);
        }
        // The close is reported last, so in the watched case the reward comes before it.
        EXPECT_EQ(rec.seen.back(), "hidden");
    }
}

TEST_F(LocalMediationTest, AutoCloseClosesTheAdByItself) {
    StartSdk();
    sdk->settings().autoClose = 1.0;
    sdk->LoadInterstitial(kUnit);
    Step(30);
    sdk->ShowInterstitial(kUnit);
    // 49 frames are 0.98 s and 51 are 1.02 s, one frame either side of the 1.0 s limit. Close is
    // never called.
    Step(49);
    EXPECT_TRUE(sdk->Showing());
    Step(2);
    EXPECT_FALSE(sdk->Showing());
    EXPECT_EQ(rec.seen.back(), "hidden");
}

TEST_F(LocalMediationTest, ShownBannerPaysAnImpressionAndAgainAtEachRefresh) {
    StartSdk();
    sdk->settings().bannerRefresh = 2.0;
    sdk->CreateBanner(kUnit, BannerPosition::BottomCenter);
    sdk->ShowBanner(kUnit);
    // The first impression is paid within 0.52 s of the show. The 101 frames that follow are 2.02
    // s, just over one refresh period, and add exactly one more.
    Step(26);
    EXPECT_TRUE(sdk->bannerVisible());
    EXPECT_EQ(std::count(rec.seen.begin(), rec.seen.end(), "banner"), 1);
    Step(101);
    EXPECT_EQ(std::count(rec.seen.begin(), rec.seen.end(), "banner"), 2);
    sdk->HideBanner(kUnit);
    EXPECT_FALSE(sdk->bannerVisible());
    // Four seconds are two refresh periods; a hidden banner pays for neither.
    Step(200);
    EXPECT_EQ(std::count(rec.seen.begin(), rec.seen.end(), "banner"), 2);
}

}  // namespace
}  // namespace peekaboo
