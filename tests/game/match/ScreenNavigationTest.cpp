/*
 * Plays matches to their end, presses a button on the win or lose screen and checks where the game
 * goes: next level, replay, rating prompt or ad. The fixture supplies the stages that the tests
 * string together: scene and ad manager are brought up, a match is won or lost by letting its
 * timer run out, and a local ad network answers. Tests move time on with Step and StepSeconds, so
 * an ad's load, reward and close fall on frames they pick. Level, coins and remote values are
 * reached through static members and must be set before the press that reads them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "GameFlowFixture.h"
#include "engine/audio/AudioMixer.h"
#include "engine/ui/Canvas.h"
#include "game/ads/AdManager.h"
#include "game/analytics/TrackerController.h"
#include "game/screens/RateScreenBuilder.h"
#include "game/screens/RateView.h"
#include "services/analytics/AnalyticsService.h"
#include "services/analytics/LocalAnalytics.h"
#include "services/mediation/LocalMediation.h"
#include "support/FastServices.h"

namespace peekaboo {
namespace {

// The ways on after a match, with the local ad network answering within a few frames.
class ScreenNavigationTest : public testing::GameFlowTest {
  protected:
    // The callback slots belong to the class, not to one ad manager, so they are emptied before
    // and after each test; a callback left from one test could otherwise reach into the next. An
    // interval of 0 lets interstitials follow each other without a wait. A test about the interval
    // sets its own value afterwards.
    void SetUp() override {
        GameFlowTest::SetUp();
        AdManager::ClearCallbackSlots();
        auto& m = mediation().settings();
        testing::TuneForTests(m);
        RemoteConfigControl::interstitialAds_Interval = 0;
    }
    void TearDown() override {
        AdManager::ClearCallbackSlots();
        GameFlowTest::TearDown();
    }

    static LocalMediation& mediation() { return World::Get().GetSystem<LocalMediation>(); }

    // The ad manager up, with an interstitial and (fill permitting) a rewarded ad loaded.
    AdManager& StartAds() {
        // The fill settings have to be chosen before this call, because the first loads happen
        // within these 40 frames. With rewardedFill at 0.0 the second check expects no rewarded
        // ad, so the same helper serves the tests where the ad is missing.
        SceneObject& parent = Create("Ads");
        AdManager& ads = scene->CreateObject("AdManager", &parent).AddComponent<AdManager>();
        Step(40);
        EXPECT_TRUE(ads.IsInterstitialReady());
        EXPECT_EQ(ads.IsRewardedReady(), mediation().settings().rewardedFill > 0.0);
        return ads;
    }

    // Wins the current match and waits for the win screen.
    void Win(GameMode mode = GameMode::Hide) {
        // In a Hide match the player wins when the time runs out, so OnTimeOut is called directly
        // instead of playing the match through. The win screen follows after a delay, which the
        // 3.1 seconds cover.
        StartMatchAndCountdown(mode);
        flow->OnTimeOut();
        if (mode == GameMode::Seek) {
            flow->loseView->Close();
            return;
        }
        StepSeconds(3.1);
        ASSERT_TRUE(WinShown());
    }

    void Lose() {
        // Running out of time loses a Seek match. Unlike the win screen, the lose screen is
        // expected straight away, with no frame stepped in between.
        StartMatchAndCountdown(GameMode::Seek);
        flow->OnTimeOut();
        ASSERT_TRUE(LoseShown());
    }

    std::string LevelText() const { return flow->startView->textLevel->text; }

    // Analytics up and the remote values fetched, with the ad manager running.
    LocalAnalytics& StartAnalyticsAndAds() {
        // Latency and status are set before the tracker is created, since it starts on them. The
        // second stepped at the end outlasts the 0.1 s latency and lets the remote values arrive.
        // Tests therefore assign their RemoteConfigControl values after this returns, or the
        // fetched ones could replace them. The scene is built here too, so callers don't call
        // BuildScene.
        auto& analytics = World::Get().GetSystem<LocalAnalytics>();
        analytics.SetDependencyLatency(0.1);
        analytics.SetDependencyStatus(DependencyStatus::Available);
        Create("Tracker").AddComponent<TrackerController>();
        StartAds();
        BuildScene();
        StepSeconds(1.0);
        EXPECT_TRUE(Tracker::IsReady());
        return analytics;
    }

    // The result reported for an ad event of `action` at `position`, or "" when none was.
    static std::string Reported(const LocalAnalytics& analytics, const std::string& action,
                                const std::string& position) {
        // Returns the first event that matches both action and position, so a second report for
        // the same pair would go unseen; tests use a different pair for each outcome. The three
        // strings start empty for each event, which keeps a value from one event out of the next.
        // Parameters that hold no string are passed over, and a match without a result also gives
        // "".
        for (const AnalyticsEvent& e : analytics.events()) {
            if (e.name != "ad_status") continue;
            std::string a, p, result;
            for (const AnalyticsParameter& param : e.parameters) {
                const std::string* text = std::get_if<std::string>(&param.value);
                if (!text) continue;
                if (param.name == "action_name") a = *text;
                if (param.name == "status_Ad_position") p = *text;
                if (param.name == "status_result") result = *text;
            }
            if (a == action && p == position) return result;
        }
        return "";
    }
};

// The rating check looks at the level being entered, not the one just won: winning level 2 leads
// to 3, which is in the list. The second half wins level 9 to enter 10, also in the list, so the
// stored rating is what makes the difference there.
TEST_F(ScreenNavigationTest, RatingLevelsOpenThePromptInsteadOfAnAd) {
    BuildScene();
    RemoteConfigControl::rateLevels = {3, 10, 20};
    SceneObject& canvas = Create("RateCanvas");
    canvas.AddComponent<Canvas>();
    flow->rateView = RateScreenBuilder::Build(canvas);
    UserData::current->level = 2;
    Win();
    flow->winView->NextButtonClicked();
    EXPECT_EQ(UserData::current->level, 3);
    EXPECT_TRUE(flow->rateView->sceneObject().activeSelf());
    EXPECT_TRUE(log->Contains("Check = OnNext...Is Level Rate"));
    EXPECT_FALSE(log->Contains("Check = OnNext...Show Ads"));
    EXPECT_FALSE(StartShown()) << "the level waits for the prompt";
    flow->rateView->Close();
    EXPECT_TRUE(StartShown()) << "at once, while the prompt fades out";
    EXPECT_TRUE(flow->rateView->sceneObject().activeSelf());
    EXPECT_EQ(LevelText(), "LEVEL 3");
    Step(30);
    EXPECT_FALSE(flow->rateView->sceneObject().activeSelf());
    EXPECT_FALSE(UserData::current->rated) << "closed without rating";

    // Once rated, a rating level goes the usual way.
    UserData::current->rated = true;
    UserData::current->level = 9;
    log->Clear();
    Win();
    flow->winView->NextButtonClicked();
    EXPECT_FALSE(flow->rateView->sceneObject().activeSelf());
    EXPECT_TRUE(log->Contains("Check = OnNext...Not Rate"));
    EXPECT_EQ(LevelText(), "LEVEL 10");
}

// No rate view is assigned to the flow here. Winning level 1 enters level 2, which is in the list,
// so the log still names it a rating level, but the next level must load instead of waiting for a
// prompt that can't open.
TEST_F(ScreenNavigationTest, WithoutAPromptARatingLevelGoesOn) {
    BuildScene();
    RemoteConfigControl::rateLevels = {2};
    Win();
    flow->winView->NextButtonClicked();
    EXPECT_TRUE(log->Contains("Check = OnNext...Is Level Rate"));
    EXPECT_TRUE(StartShown());
    EXPECT_EQ(LevelText(), "LEVEL 2");
}

TEST_F(ScreenNavigationTest, InterstitialThresholdAfterNextAndReplay) {
    BuildScene();
    StartAds();
    RemoteConfigControl::interstitialAds_MinLevel = 3;
    struct Case {
        bool next;
        int level;  // the level won or replayed
        bool ad;
    };
    // The threshold of 3 is compared with the level just played, before Next raises it. Winning
    // level 2 enters 3 and shows no ad, while winning level 3 enters 4 and shows one. Replay
    // follows the same rule but stays on its level, so the label reads "LEVEL 3" in the last case.
    const Case cases[] = {{true, 2, false}, {true, 3, true}, {false, 2, false}, {false, 3, true}};
    for (const Case& c : cases) {
        UserData::current->level = c.level;
        log->Clear();
        Win();
        if (c.next) {
            flow->winView->NextButtonClicked();
            EXPECT_TRUE(log->Contains(c.ad ? "Check = OnNext...Show Ads" : "Check = OnNext...Not Show Ads"));
        } else {
            flow->winView->ReplayButtonClicked();
        }
        const std::string expected = "LEVEL " + std::to_string(c.next ? c.level + 1 : c.level);
        EXPECT_EQ(mediation().Showing().has_value(), c.ad) << expected;
        if (c.ad) {
            EXPECT_FALSE(StartShown()) << "the level waits for the ad";
            // The ad stays up for some frames before it is closed. The 40 frames after that matter
            // to the next case as well, which needs a freshly loaded interstitial.
            Step(15);
            ASSERT_TRUE(mediation().Close());
            Step(40);  // the next interstitial loads
        }
        EXPECT_TRUE(StartShown()) << expected;
        EXPECT_EQ(LevelText(), expected);
        EXPECT_FALSE(flow->state.isPlaying);
    }
}

// The flow decides to show an ad and logs that, but the ad manager turns the request down because
// the interval is still running. The refusal has to let the player on within two frames and leave
// no ad_status event behind.
TEST_F(ScreenNavigationTest, InsideTheAdIntervalNextAndReplayReloadAtOnceWithoutAnAdEvent) {
    LocalAnalytics& analytics = StartAnalyticsAndAds();
    AdManager& ads = AdManager::Instance();
    RemoteConfigControl::interstitialAds_MinLevel = 1;
    // With no rating levels, entering level 2 can't open the prompt in place of the ad request.
    RemoteConfigControl::rateLevels.clear();
    RemoteConfigControl::interstitialAds_Interval = 30;
    for (bool next : {true, false}) {
        // Restarting the interval in each round keeps the whole round inside its 30 seconds, of
        // which waiting for the win screen takes about 3.
        ads.SetAdsInterval();
        log->Clear();
        Win();
        if (next) {
            flow->winView->NextButtonClicked();
            EXPECT_TRUE(log->Contains("Check = OnNext...Show Ads"));
        } else {
            flow->winView->ReplayButtonClicked();
        }
        Step(2);
        EXPECT_FALSE(mediation().Showing()) << next;
        EXPECT_TRUE(StartShown()) << next;
        EXPECT_EQ(Reported(analytics, "_force_ads", next ? "next" : "replay"), "") << next;
    }
    // Next raised the level from 1 to 2 in the first round, and Replay left it there in the
    // second.
    EXPECT_EQ(UserData::current->level, 2);
}

TEST_F(ScreenNavigationTest, RewardedWaysOnWithoutAnAd) {
    BuildScene();
    mediation().settings().rewardedFill = 0.0;
    StartAds();
    // Both buttons share one path when no rewarded ad is loaded, so the loop calls each through a
    // member pointer. The toast is cleared first, or the second round could pass on the message
    // left by the first.
    for (void (LoseView::*button)() : {&LoseView::SkipButtonClicked, &LoseView::BoostButtonClicked}) {
        ToastMessage::Clear();
        Lose();
        Ref<LevelController> level = flow->state.levelInstance;
        ((*flow->loseView).*button)();
        EXPECT_EQ(ToastMessage::Current(), std::optional<std::string>("Rewarded video is not ready"));
        EXPECT_EQ(UserData::current->level, 1);
        EXPECT_TRUE(level) << "the ended match stays in view";
        EXPECT_FALSE(flow->state.useSpeedBoost);
        EXPECT_FALSE(StartShown());
        EXPECT_FALSE(LoseShown());
        Step();
        EXPECT_TRUE(LoseShown()) << "the lose screen comes back to offer the ways on again";
        // Neither button moved the game on, so the ended match is still loaded. It is replaced by
        // hand to give the next round a fresh level.
        flow->ClearLevel();
        flow->LoadLevel();
    }
}

// Covers both orders of reward and close. For Skip the reward arrives at 1.25 s with the ad still
// open: level 1 at 1.1 s, level 2 at 1.3 s, and the start screen once the ad is closed. For Boost
// the ad is closed at 1.1 s, after the reward is earned but before it arrives, and the 0.4 s that
// follow reach 1.5 s, so the reward must survive the close.
TEST_F(ScreenNavigationTest, RewardedSkipAdvancesAndBoostReplaysWithTheBoost) {
    BuildScene();
    StartAds();
    Lose();
    flow->loseView->SkipButtonClicked();
    ASSERT_TRUE(mediation().Showing());
    StepSeconds(1.1);  // the reward is earned at 1 s
    EXPECT_EQ(UserData::current->level, 1) << "the reward arrives 0.25 s after it is earned";
    StepSeconds(0.2);
    EXPECT_EQ(UserData::current->level, 2);
    ASSERT_TRUE(mediation().Close());
    Step();
    EXPECT_TRUE(StartShown());
    EXPECT_EQ(LevelText(), "LEVEL 2");

    Step(40);  // the next rewarded ad loads
    Lose();
    flow->loseView->BoostButtonClicked();
    ASSERT_TRUE(mediation().Showing());
    StepSeconds(1.1);
    ASSERT_TRUE(mediation().Close());
    StepSeconds(0.4);
    EXPECT_EQ(UserData::current->level, 2) << "a boosted replay keeps the level";
    EXPECT_TRUE(StartShown());
    EXPECT_TRUE(flow->state.useSpeedBoost);
}

TEST_F(ScreenNavigationTest, ARewardedAdClosedEarlyChangesNothing) {
    BuildScene();
    StartAds();
    Lose();
    flow->loseView->SkipButtonClicked();
    StepSeconds(0.4);  // closed before the reward
    ASSERT_TRUE(mediation().Close());
    // Longer than the 0.25 s a reward takes to arrive, so one granted by mistake would show up in
    // the level before the checks below.
    StepSeconds(1.0);
    EXPECT_EQ(UserData::current->level, 1);
    EXPECT_FALSE(StartShown());
    EXPECT_TRUE(LoseShown()) << "the lose screen comes back once the ad has gone";
}

// The lose screen waits for the ad manager's word that the ad has gone, as a real SDK (which draws
// its own ad, not on the stand-in's screen) would give it; it never comes back under the ad.
class RewardedAdGone : public ScreenNavigationTest, public ::testing::WithParamInterface<bool> {};

TEST_P(RewardedAdGone, TheLoseScreenComesBackWhenTheSdkSaysTheAdHasGone) {
    const bool displayFailed = GetParam();
    BuildScene();
    AdManager& ads = StartAds();
    Lose();
    flow->loseView->SkipButtonClicked();
    ASSERT_TRUE(mediation().Showing());
    // The times are kept short so that the close further down comes at 0.8 s, before the reward is
    // earned at 1 s; the level must then still be 1. The lose screen has to stay up when the local
    // network closes its own ad after the notification.
    StepSeconds(0.2);
    EXPECT_FALSE(LoseShown());
    // The SDK's notification, while the stand-in still draws its panel.
    RewardedAdEvents& events = MediationSdk::Get().Rewarded;
    if (displayFailed) {
        events.OnAdDisplayFailedEvent.Invoke(ads.RewardedAdUnitId, AdErrorInfo{}, AdInfo{});
    } else {
        events.OnAdHiddenEvent.Invoke(ads.RewardedAdUnitId, AdInfo{});
    }
    StepSeconds(0.6);
    EXPECT_TRUE(LoseShown());
    ASSERT_TRUE(mediation().Close());  // before the reward
    StepSeconds(1.0);
    EXPECT_TRUE(LoseShown());
    EXPECT_EQ(UserData::current->level, 1);
}

// The suffix turns the bool into a readable test name: false sends the hidden event, true the
// display failure.
INSTANTIATE_TEST_SUITE_P(Cases, RewardedAdGone, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "DisplayFailed" : "Hidden";
                         });

TEST_F(ScreenNavigationTest, SpinMultipliesTheRewardWhenTheAdPays) {
    BuildScene();
    StartAds();
    UserData::current->coin = 1000;
    Win();
    WinView& win = *flow->winView;
    // The last two numbers are the reward before the spin. With the needle on x4 the total becomes
    // 135 * 4 = 540, and the spin pays the difference, 540 - 135 = 405, so the coins go from 1000
    // to 1405 and the first 135 isn't paid twice.
    win.SetRewardHideMode(0, 5, 135, 135);
    win.OnSpineClicked();
    ASSERT_TRUE(mediation().Showing());
    StepSeconds(1.1);
    // The needle is placed between earning the reward at 1 s and its arrival at 1.25 s, when the
    // multiplier is read. The tween has to be killed first, as it would turn the needle away from
    // the angle set here.
    win.tweenNeedleRotate.Kill();  // the needle rests in the x4 zone when the reward comes
    win.rectTransformNeedle->transform().SetLocalEulerAngles(Vec3(0.0f, 0.0f, -60.0f));
    ASSERT_TRUE(mediation().Close());
    StepSeconds(0.4);
    EXPECT_EQ(win.textTotalReward->text, "540");
    EXPECT_EQ(UserData::current->coin, 1000 + 405);
    EXPECT_FALSE(win.spinObject->activeSelf()) << "one spin an opening";
}

TEST_F(ScreenNavigationTest, SpinWithoutAnAdOnlyTellsThePlayer) {
    BuildScene();
    mediation().settings().rewardedFill = 0.0;
    StartAds();
    Win();
    // Read after the win, so the comparison covers the spin alone.
    const int coins = UserData::current->coin;
    flow->winView->OnSpineClicked();
    EXPECT_EQ(ToastMessage::Current(), std::optional<std::string>("Rewarded video is not ready"));
    EXPECT_EQ(UserData::current->coin, coins);
    EXPECT_TRUE(flow->winView->spinObject->activeSelf()) << "the player may try again";
}

// Runs the pause and resume hooks by hand, without an ad. Pausing takes both volumes to -80 dB
// whatever the switches say. Resuming reads the switches again: music is on in both rounds and
// returns to 0 dB, while effects return to 0 dB with Sound at 1 and stay at -80 dB with Sound at
// 0.
TEST_F(ScreenNavigationTest, IosAudioHooksMuteAndRestoreTheMixer) {
    BuildScene();
    auto mixer = std::make_shared<AudioMixer>();
    mixer->ExposeVolume("MusicVolume", mixer->AddGroup("Music"));
    mixer->ExposeVolume("EffectVolume", mixer->AddGroup("Effects"));
    // The mixer is in place before the hooks are set up, and both names are exposed on it, since
    // GetFloat has to find them for the checks to mean anything.
    flow->audioMixer = mixer;
    flow->SetupAdManagerForIOS();
    AdManager& ads = AdManager::Instance();
    // Resuming restores what the switches say, not full volume.
    for (int sound : {1, 0}) {
        SCOPED_TRACE(sound);
        Preferences::SetInt("Sound", sound);
        Preferences::SetInt("Music", 1);
        float music = 0.0f;
        float effects = 0.0f;
        ads.AudioPauseAction();
        ASSERT_TRUE(mixer->GetFloat("MusicVolume", music) && mixer->GetFloat("EffectVolume", effects));
        EXPECT_EQ(music, -80.0f);
        EXPECT_EQ(effects, -80.0f);
        ads.AudioResumeAction();
        ASSERT_TRUE(mixer->GetFloat("MusicVolume", music) && mixer->GetFloat("EffectVolume", effects));
        EXPECT_EQ(music, 0.0f);
        EXPECT_EQ(effects, sound == 1 ? 0.0f : -80.0f);
    }
}

// With analytics up, every way on reports its ad outcome and the new level.
TEST_F(ScreenNavigationTest, AdOutcomesAndTheLevelAreReported) {
    LocalAnalytics& analytics = StartAnalyticsAndAds();
    ASSERT_TRUE(Tracker::IsReady());
    // Set again although SetUp did so, because the remote values were fetched in between. With a
    // minimum level of 1 and no rating levels, winning level 1 leads straight to an interstitial.
    RemoteConfigControl::interstitialAds_Interval = 0;
    RemoteConfigControl::interstitialAds_MinLevel = 1;
    RemoteConfigControl::rateLevels.clear();

    Win();
    flow->winView->NextButtonClicked();
    Step(2);
    EXPECT_EQ(Reported(analytics, "_force_ads", "next"), "_succeed");
    EXPECT_EQ(analytics.userProperties().at("unlock_level"), "2");
    Step(15);
    ASSERT_TRUE(mediation().Close());
    Step(40);

    Lose();
    flow->loseView->SkipButtonClicked();
    // The reward arrives at 1.25 s, so by now the skip has been reported and has raised the level
    // from 2, reached by the win above, to 3.
    StepSeconds(1.4);
    EXPECT_EQ(Reported(analytics, "_ads_reward", "skip"), "_succeed");
    EXPECT_EQ(UserData::current->level, 3);
}

}  // namespace
}  // namespace peekaboo
