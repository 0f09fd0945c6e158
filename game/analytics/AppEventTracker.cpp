/*
 * Turns ad results, activity counts and the player's level into analytics calls. Ad results are
 * packed into a Feature_AD_STATUS record and the level into a USER_PROPERTIES record, and the
 * Tracker unpacks both. Counted events have no parameters: their numbers are written into the
 * event name.
 */
#include "game/analytics/AppEventTracker.h"

#include <fmt/format.h>

#include "engine/platform/Application.h"
#include "game/analytics/Feature_AD_STATUS.h"
#include "game/analytics/Tracker.h"
#include "game/analytics/USER_PROPERTIES.h"
#include "services/analytics/AnalyticsService.h"

namespace peekaboo {

namespace {

void PushAdStatus(Feature_AD_STATUS::ACTION_NAME action, std::string_view position, bool succeeded) {
    Feature_AD_STATUS record;
    record.eventName = Feature_AD_STATUS::EVENT_NAME::ad_status;
    record.action_name = action;
    // The record owns a copy of the position, so it does not depend on how long the caller's text
    // lives.
    record.status_Ad_position = std::string(position);
    record.status_result =
        succeeded ? Feature_AD_STATUS::STATUS_RESULT::_succeed : Feature_AD_STATUS::STATUS_RESULT::_fail;
    // Reachability is read at the moment of reporting, and every state other than NotReachable
    // counts as connected.
    record.status_internet = Application::internetReachability() == NetworkReachability::NotReachable
                                 ? Feature_AD_STATUS::STATUS_INTERNET::_no
                                 : Feature_AD_STATUS::STATUS_INTERNET::_yes;
    Tracker::LogEvent(record);
}

void PushCounted(const std::string& name) {
    // This path calls the service directly and so bypasses the readiness check inside
    // TrackerController::LogEvent; it has to make its own.
    if (!Tracker::IsReady()) return;
    AnalyticsService::Get().LogEvent(name);
}

}  // namespace

void AppEventTracker::PushEvent_Force_Ads(std::string_view position, int /*level*/, bool succeeded) {
    PushAdStatus(Feature_AD_STATUS::ACTION_NAME::_force_ads, position, succeeded);
}

void AppEventTracker::PushEvent_Rewarded_Ads(std::string_view position, bool succeeded) {
    PushAdStatus(Feature_AD_STATUS::ACTION_NAME::_ads_reward, position, succeeded);
}

void AppEventTracker::PushEvent_FullAds_Session(int session, int adsCount) {
    // Both numbers become part of the name: session 2 with 3 ads sends "session2_fullads_3", a
    // different event from "session2_fullads_4".
    PushCounted(fmt::format("session{}_fullads_{}", session, adsCount));
}

void AppEventTracker::PushEvent_FullAds_DayActive(int day, int adsCount) {
    PushCounted(fmt::format("day{}_fullads_{}", day, adsCount));
}

void AppEventTracker::PushEvent_RewardedAds_Session(int session, int adsCount) {
    PushCounted(fmt::format("session{}_rewardads_{}", session, adsCount));
}

void AppEventTracker::PushEvent_RewardedAds_DayActive(int day, int adsCount) {
    PushCounted(fmt::format("day{}_rewardads_{}", day, adsCount));
}

void AppEventTracker::SetUserPropertyLevel(int value) {
    USER_PROPERTIES record;
    record.user_properties = USER_PROPERTIES::USER_PROPERTIES_TYPE::unlock_level;
    record.value = std::to_string(value);
    Tracker::SetUserProperties(record);
}

void AppEventTracker::PushEventProperty_Level(int value) {
    SetUserPropertyLevel(value);
}

void AppEventTracker::PushEvent_DayActive(int day) {
    PushCounted(fmt::format("day_active_{}", day));
}

void AppEventTracker::PushEvent_LevelCompleted_Feature(int level) {
    PushCounted(fmt::format("level_completed_{}", level));
}

}  // namespace peekaboo
