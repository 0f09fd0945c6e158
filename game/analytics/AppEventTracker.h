#pragma once

#include <string_view>

namespace peekaboo {

// The game's own analytics events. Record events and the level property go through the Tracker
// (dropped while it is not ready); counted events go straight to the service, only when ready.
class AppEventTracker {
  public:
    static void PushEvent_Force_Ads(std::string_view position, int level, bool succeeded);
    static void PushEvent_Rewarded_Ads(std::string_view position, bool succeeded);
    static void PushEvent_FullAds_Session(int session, int adsCount);
    static void PushEvent_FullAds_DayActive(int day, int adsCount);
    static void PushEvent_RewardedAds_Session(int session, int adsCount);
    static void PushEvent_RewardedAds_DayActive(int day, int adsCount);
    static void SetUserPropertyLevel(int value);
    static void PushEventProperty_Level(int value);
    static void PushEvent_DayActive(int day);
    static void PushEvent_LevelCompleted_Feature(int level);
};

}  // namespace peekaboo
