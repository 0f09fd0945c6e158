#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/RunState.h"
#include "engine/core/SingletonComponent.h"
#include "services/analytics/RemoteConfigService.h"

namespace peekaboo {

// The four tuning values the publisher changes remotely, with built-in defaults readable at any
// time, a fetch once the analytics service is ready, and a stored cache of the applied values.
class RemoteConfigControl : public SingletonComponent<RemoteConfigControl> {
  public:
    static inline std::int32_t interstitialAds_Interval = 30;
    static inline std::int32_t interstitialAds_MinLevel = 1;
    static inline float taichi_Threshold = 0.01f;
    static inline std::string levelRateData = "3|10|20";
    static inline std::vector<std::int32_t> rateLevels;

    std::function<void()> OnFetchDone;
    bool isDataFetched = false;

    void InitializeRemoteConfig();
    void FetchDataAsync();
    static void LoadCachedData();

    void FetchComplete(FetchTaskStatus fetchTask);
    void RefrectProperties();
    static void SaveData();
    static void ParseRateLevelData();

    // Back to the built-in values (a new run in the same process, tests).
    static void ResetToDefaults();
};

// Remote values start at the built-in ones until this run fetches or reads its cache.
inline const RunState::Entry kRemoteConfigControlRunState{"RemoteConfigControl",
                                                          [] { RemoteConfigControl::ResetToDefaults(); }};

}  // namespace peekaboo
