#pragma once

#include <string>
#include <string_view>

#include "engine/core/CallbackList.h"

namespace peekaboo {

// What the ad network says about an ad; revenue is in US dollars for one impression.
struct AdInfo {
    std::string adUnitId;
    std::string format;  // "INTER", "REWARDED", "BANNER"
    std::string networkName;
    double revenue = 0.0;
};

struct AdErrorInfo {
    int code = 0;
    std::string message;
};

struct AdReward {
    std::string label;
    int amount = 0;
};

enum class BannerPosition { TopCenter, BottomCenter };

// The notifications of one full-screen ad format. Every notification names the ad unit first.
// A revenue notification may come without impression information (null).
struct FullScreenAdEvents {
    CallbackList<const std::string&, const AdInfo&> OnAdLoadedEvent;
    CallbackList<const std::string&, const AdErrorInfo&> OnAdLoadFailedEvent;
    CallbackList<const std::string&, const AdInfo&> OnAdDisplayedEvent;
    CallbackList<const std::string&, const AdErrorInfo&, const AdInfo&> OnAdDisplayFailedEvent;
    CallbackList<const std::string&, const AdInfo&> OnAdClickedEvent;
    CallbackList<const std::string&, const AdInfo&> OnAdHiddenEvent;
    CallbackList<const std::string&, const AdInfo*> OnAdRevenuePaidEvent;
};

struct RewardedAdEvents : FullScreenAdEvents {
    CallbackList<const std::string&, const AdReward&, const AdInfo&> OnAdReceivedRewardEvent;
};

struct BannerAdEvents {
    CallbackList<const std::string&, const AdInfo&> OnAdLoadedEvent;
    CallbackList<const std::string&, const AdErrorInfo&> OnAdLoadFailedEvent;
    CallbackList<const std::string&, const AdInfo*> OnAdRevenuePaidEvent;
};

// The ad mediation SDK: interstitial, rewarded and banner ads. Every notification is delivered on
// the main thread.
class MediationSdk {
  public:
    virtual ~MediationSdk() = default;

    // The SDK this build talks to, as ServiceRegistry chooses it.
    static MediationSdk& Get();

    CallbackList<> OnSdkInitializedEvent;
    FullScreenAdEvents Interstitial;
    RewardedAdEvents Rewarded;
    BannerAdEvents Banner;

    virtual void SetSdkKey(std::string_view key) = 0;
    virtual void InitializeSdk() = 0;
    virtual bool IsInitialized() const = 0;

    virtual void LoadInterstitial(const std::string& adUnitId) = 0;
    virtual bool IsInterstitialReady(const std::string& adUnitId) const = 0;
    virtual void ShowInterstitial(const std::string& adUnitId) = 0;

    virtual void LoadRewardedAd(const std::string& adUnitId) = 0;
    virtual bool IsRewardedAdReady(const std::string& adUnitId) const = 0;
    virtual void ShowRewardedAd(const std::string& adUnitId) = 0;

    virtual void CreateBanner(const std::string& adUnitId, BannerPosition position) = 0;
    virtual void ShowBanner(const std::string& adUnitId) = 0;
    virtual void HideBanner(const std::string& adUnitId) = 0;
};

}  // namespace peekaboo
