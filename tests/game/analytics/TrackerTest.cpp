#include "game/analytics/Tracker.h"

#include "game/analytics/AppEventTracker.h"
#include "game/analytics/Feature_AD_STATUS.h"
#include "game/analytics/ServicesFixture.h"
#include "game/analytics/USER_PROPERTIES.h"

namespace peekaboo {
namespace {

using Status = Feature_AD_STATUS;

class TrackerTest : public testing::ServicesTest {
  protected:
    TrackerController& CreateController() {
        return Create("TrackerController").AddComponent<TrackerController>();
    }
    void BecomeReady() {
        CreateController();
        // Six frames last 0.12 s, just past the 0.1 s the dependency check takes.
        Step(6);
        ASSERT_TRUE(Tracker::IsReady());
    }
    // The last event sent, as "name k=v k=v".
    std::string LastEvent() const {
        const auto& events = analytics().events();
        if (events.empty()) return "";
        std::string out = events.back().name;
        // `std::get` throws if a parameter does not hold text, so this helper suits only events
        // whose parameters are all strings.
        for (const auto& p : events.back().parameters)
            out += " " + p.name + "=" + std::get<std::string>(p.value);
        return out;
    }
};

TEST_F(TrackerTest, RecordsAreEncodedInPropertyOrderWithoutNoneOrAbsentValues) {
    BecomeReady();
    struct Case {
        Status::ACTION_NAME action;
        std::optional<std::string> position;
        Status::STATUS_RESULT result;
        Status::STATUS_INTERNET internet;
        const char* expected;
    };
    // An enum left at NONE, an absent position and the position text "NONE" are all omitted. The
    // last case therefore keeps nothing but the internet status.
    const Case cases[] = {
        {Status::ACTION_NAME::_force_ads, "next", Status::STATUS_RESULT::_succeed,
         Status::STATUS_INTERNET::_yes,
         "ad_status action_name=_force_ads status_Ad_position=next status_result=_succeed "
         "status_internet=_yes"},
        {Status::ACTION_NAME::_ads_reward, "skip", Status::STATUS_RESULT::_fail, Status::STATUS_INTERNET::_no,
         "ad_status action_name=_ads_reward status_Ad_position=skip status_result=_fail status_internet=_no"},
        {Status::ACTION_NAME::_ads_reward, std::nullopt, Status::STATUS_RESULT::_fail,
         Status::STATUS_INTERNET::_no,
         "ad_status action_name=_ads_reward status_result=_fail status_internet=_no"},
        {Status::ACTION_NAME::NONE, "NONE", Status::STATUS_RESULT::NONE, Status::STATUS_INTERNET::_yes,
         "ad_status status_internet=_yes"},
    };
    for (const auto& c : cases) {
        // A fresh record for each case keeps fields of the previous one from leaking into the
        // expected text.
        Status record;
        record.action_name = c.action;
        record.status_Ad_position = c.position;
        record.status_result = c.result;
        record.status_internet = c.internet;
        Tracker::LogEvent(record);
        EXPECT_EQ(LastEvent(), c.expected);
    }
}

TEST_F(TrackerTest, BeforeReadinessRecordsAndPropertiesAreDroppedButMilestonesGoOut) {
    CreateController();
    Status record;
    record.action_name = Status::ACTION_NAME::_force_ads;
    Tracker::LogEvent(record);
    AppEventTracker::SetUserPropertyLevel(4);
    // This is the one call of the three that goes out before readiness.
    Tracker::LogEventML(ML_EVENT_TYPE::fs_play_d2);
    EXPECT_FALSE(Tracker::IsReady());
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"fs_play_d2"}));
    EXPECT_TRUE(analytics().events().back().parameters.empty());

    Step(6);
    ASSERT_TRUE(Tracker::IsReady());
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"fs_play_d2"})) << "dropped, not replayed";
    EXPECT_TRUE(analytics().userProperties().empty());

    // The same call that was dropped above now takes effect, and the level is stored as text.
    AppEventTracker::SetUserPropertyLevel(4);
    EXPECT_EQ(analytics().userProperties().at("unlock_level"), "4");
}

TEST_F(TrackerTest, ReadySubscribersAreCalledOncePerSubscriptionThenForgotten) {
    int calls = 0;
    auto count = [&] { ++calls; };
    // The same callable is subscribed twice and counts as two subscriptions, so it is expected to
    // run twice.
    Tracker::OnAnalyticsReady.Subscribe(count);
    Tracker::OnAnalyticsReady.Subscribe(count);
    BecomeReady();
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(Tracker::OnAnalyticsReady.Empty());
    // A subscriber that comes after the notification is not called, so late code has to ask
    // `IsReady` itself.
    Tracker::OnAnalyticsReady.Subscribe(count);
    Step(100);
    EXPECT_EQ(calls, 2) << "the notification is sent once a run";
}

TEST_F(TrackerTest, WithoutAControllerTheFrontAnswersNotReadyAndDropsEverything) {
    EXPECT_FALSE(Tracker::IsReady());
    Tracker::LogEvent(Status{});
    Tracker::SetUserProperties(USER_PROPERTIES{});
    // Even a milestone is lost here, because no controller exists to send it.
    Tracker::LogEventML(ML_EVENT_TYPE::fs_play_d1);
    AppEventTracker::PushEvent_FullAds_Session(1, 1);
    EXPECT_TRUE(analytics().events().empty());
}

TEST_F(TrackerTest, FailedDependencyCheckIsLoggedAndLeavesTheTrackerNotReadyForGood) {
    // The status has to be set before the controller exists, since creating it starts the check.
    analytics().SetDependencyStatus(DependencyStatus::UnavailableMissing);
    bool notified = false;
    Tracker::OnAnalyticsReady.Subscribe([&] { notified = true; });
    LogCapture log;
    CreateController();
    // 100 frames are 2 s, twenty times the check's latency, so a late success would have shown.
    Step(100);
    EXPECT_FALSE(Tracker::IsReady());
    EXPECT_FALSE(notified);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "unavailable_missing"));
    // The failed check also stops the remote configuration from starting, and that is logged as
    // information, not as an error.
    EXPECT_TRUE(log.Contains(LogLevel::Info, "RemoteConfig start failed"));
}

TEST_F(TrackerTest, ASecondControllerRemovesItsObjectAndTheFirstSurvivesSceneLoads) {
    TrackerController& first = CreateController();
    SceneObject& second = Create("Another");
    second.AddComponent<TrackerController>();
    Ref<SceneObject> secondRef(second);
    // No frame has been stepped, so the second object already counts as gone when adding the
    // component returns.
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(TrackerController::Instance(), &first);
    EXPECT_EQ(&first.sceneObject().scene(), &world().Persistent());
    // The controller also hands the device identifier to analytics as the user id.
    EXPECT_EQ(analytics().userId(), Application::deviceUniqueIdentifier());
}

TEST_F(TrackerTest, CountedEventsNeedReadinessAndNameTheirNumbers) {
    // Sent before readiness, so `level_completed_3` must be missing from the list below.
    AppEventTracker::PushEvent_LevelCompleted_Feature(3);
    BecomeReady();
    // The first number goes into the prefix and the second to the end: 1 and 3 give
    // `session1_fullads_3`.
    AppEventTracker::PushEvent_FullAds_Session(1, 3);
    AppEventTracker::PushEvent_FullAds_DayActive(1, 10);
    AppEventTracker::PushEvent_RewardedAds_Session(1, 1);
    AppEventTracker::PushEvent_RewardedAds_DayActive(1, 2);
    AppEventTracker::PushEvent_DayActive(2);
    AppEventTracker::PushEvent_LevelCompleted_Feature(12);
    EXPECT_EQ(EventNames(),
              (std::vector<std::string>{"session1_fullads_3", "day1_fullads_10", "session1_rewardads_1",
                                        "day1_rewardads_2", "day_active_2", "level_completed_12"}));
}

TEST_F(TrackerTest, AdStatusEventsReportTheNetworkState) {
    BecomeReady();
    Application::SetReachabilityOverride(NetworkReachability::NotReachable);
    // The 4 does not appear among the event's parameters. The result and the network state are
    // independent, so a success can be reported together with no internet.
    AppEventTracker::PushEvent_Force_Ads("next", 4, true);
    EXPECT_EQ(LastEvent(),
              "ad_status action_name=_force_ads status_Ad_position=next status_result=_succeed "
              "status_internet=_no");
    // Mobile data counts as being online just as a local network does.
    Application::SetReachabilityOverride(NetworkReachability::ReachableViaCarrierDataNetwork);
    AppEventTracker::PushEvent_Rewarded_Ads("spin", false);
    EXPECT_EQ(
        LastEvent(),
        "ad_status action_name=_ads_reward status_Ad_position=spin status_result=_fail status_internet=_yes");
}

}  // namespace
}  // namespace peekaboo
