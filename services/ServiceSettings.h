#pragma once

#include <cstdint>
#include <string>

#include <string_view>

#include "engine/core/ReadResult.h"

namespace peekaboo {

// Values that belong to the publisher's accounts. They are configuration, not code, and are never
// written to the log.
struct PublisherSettings {
    std::string mediationSdkKey;
    std::string interstitialAdUnitId;
    std::string interstitialAdUnitIdStartAds;
    std::string rewardedAdUnitId;
    std::string bannerAdUnitId;
    std::string appOpenAdUnitId;
    std::string appOpenBannerAdUnitId;
    std::string storePage;
    std::string privacyPage;
};

// The local ad network. Times are seconds of real time, fills are chances in [0, 1].
struct MediationSettings {
    double initLatency = 0.5;
    double loadLatency = 1.0;
    double interstitialFill = 1.0;
    double rewardedFill = 1.0;
    double bannerFill = 1.0;
    double revenue = 0.004;         // US dollars a full-screen impression
    double bannerRevenue = 0.0005;  // US dollars a banner impression
    double bannerRefresh = 30.0;    // a shown banner pays a new impression this often
    double rewardDelay = 5.0;       // watch time before a rewarded ad pays
    double closeDelay = 2.0;        // before the close button works
    double autoClose = -1.0;        // closes itself this long after showing; negative: waits for the player
    bool displayFail = false;       // every show fails to display
    std::uint32_t seed = 7;
};

// The second ad network (app-open ads and its banner).
struct AppOpenSettings {
    double initLatency = 0.5;
    double loadLatency = 1.0;
    double fill = 1.0;
    double bannerFill = 1.0;
    double closeDelay = 2.0;
    double autoClose = -1.0;
    bool displayFail = false;
    std::int64_t revenueMicros = 2500;  // millionths of the currency a paid impression
    std::string currency = "USD";
    std::uint32_t seed = 11;
};

// The analytics and remote-configuration service.
struct AnalyticsSettings {
    double dependencyLatency = 0.5;
    std::string dependencyStatus = "available";
    double fetchLatency = 0.8;
    int fetchesPerHour = 5;         // more fetches than this within an hour are throttled
    double throttleSeconds = 3600;  // how long a throttled client must wait
    std::string remoteConfigFile = "remote_config.json";
};

struct ServiceSettings {
    PublisherSettings publisher;
    MediationSettings mediation;
    AppOpenSettings appOpen;
    AnalyticsSettings analytics;

    // Far beyond the shipped file; a larger one is refused before it is read.
    static constexpr size_t kMaxFileBytes = 64 * 1024;

    // assets/settings.json, read once; a missing or unreadable file is logged and gives defaults.
    static const ServiceSettings& Get();
    // Reads settings from a JSON text over `base`: absent keys keep its values, unknown keys are
    // ignored, and a known key of the wrong type refuses the whole text. The error never quotes
    // the text itself: it holds the publisher's ids.
    static ReadResult<ServiceSettings> Parse(std::string_view text, const ServiceSettings& base = {});
};

}  // namespace peekaboo
