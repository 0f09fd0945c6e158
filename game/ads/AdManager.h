#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/CallbackList.h"
#include "engine/core/RunState.h"
#include "engine/core/SingletonComponent.h"
#include "game/ads/AdCallback.h"
#include "services/mediation/MediationSdk.h"

namespace peekaboo {

class AudioMixer;

// The one component that talks to the ad mediation SDK: starts it, paces and shows interstitials,
// shows rewarded ads, keeps the banner up, counts the ads seen, reports ad revenue, and in the
// splash scene tries the start-up interstitial and then loads the game scene.
class AdManager : public SingletonComponent<AdManager> {
  public:
    static constexpr const char* kLoadGameRoutine = "LoadGameScene";

    AdManager();

    // Publisher settings, from assets/settings.json.
    std::string MediationSdkKey;
    std::string InterstitialAdUnitId;
    std::string InterstitialAdUnitId_StartAds;
    std::string RewardedAdUnitId;
    std::string BannerAdUnitId;

    bool doneAdsInterval = true;
    std::int32_t interstitialRetryAttempt = 0;
    std::int32_t rewardedRetryAttempt = 0;
    bool isBannerShowing = false;
    std::function<void()> AudioPauseAction;
    std::function<void()> AudioResumeAction;
    std::shared_ptr<AudioMixer> audioMixer;
    // A shown rewarded ad has left the screen: the SDK reported it hidden (closed, with or
    // without a reward) or failed to display it. Whoever waits on the ad going away listens here.
    CallbackList<> OnRewardedAdGone;

    // One request at a time: a new request overwrites what an earlier one left here.
    static inline AdCallback rewardedAdSucceededEvent;
    static inline AdCallback interstitialAdClosedEvent;
    static inline AdCallback interstitialAdSucceededEvent;
    static inline AdCallback interstitialAdFailedEvent;
    static void ClearCallbackSlots();

    void Awake() override;
    void Start() override;

    void ShowInterstitialAd(AdCallback ClosedEvent, AdCallback SucceededEvent = {},
                            AdCallback FailedEvent = {});
    void ShowInterstitialStartAds(AdCallback ClosedEvent, AdCallback SucceededEvent = {},
                                  AdCallback FailedEvent = {});
    void ShowRewardedAd(AdCallback succeededEvent, AdCallback failedEvent = {});
    void ShowBanner();
    void HideBanner();
    void ToggleBannerVisibility();

    bool IsInterstitialReady() const;
    bool IsRewardedReady() const;

    // Seconds of game time before a failed load is tried again, by consecutive failures.
    static float RetryDelay(std::int32_t attempt);

    void SetAdsInterval();
    void LoadInterstitial();
    void LoadInterstitialStartAds();
    void LoadRewardedAd();
    void ImpressionSuccessEvent(const AdInfo* impression);
    void DelayInitBanner();

  private:
    void OnSdkInitialized();
    void ShowInterstitialOn(const std::string& adUnitId, AdCallback closed, AdCallback succeeded,
                            AdCallback failed);

    void OnInterstitialLoadedEvent(const std::string& adUnitId, const AdInfo& info);
    void OnInterstitialLoadFailedEvent(const std::string& adUnitId, const AdErrorInfo& error);
    void OnInterstitialDisplayedEvent(const std::string& adUnitId, const AdInfo& info);
    void OnInterstitialDisplayFailedEvent(const std::string& adUnitId, const AdErrorInfo& error,
                                          const AdInfo& info);
    void OnInterstitialClickedEvent(const std::string& adUnitId, const AdInfo& info);
    void OnInterstitialHiddenEvent(const std::string& adUnitId, const AdInfo& info);
    void OnInterstitialRevenuePaidEvent(const std::string& adUnitId, const AdInfo* info);

    void OnRewardedAdLoadedEvent(const std::string& adUnitId, const AdInfo& info);
    void OnRewardedAdLoadFailedEvent(const std::string& adUnitId, const AdErrorInfo& error);
    void OnRewardedAdDisplayedEvent(const std::string& adUnitId, const AdInfo& info);
    void OnRewardedAdDisplayFailedEvent(const std::string& adUnitId, const AdErrorInfo& error,
                                        const AdInfo& info);
    void OnRewardedAdClickedEvent(const std::string& adUnitId, const AdInfo& info);
    void OnRewardedAdHiddenEvent(const std::string& adUnitId, const AdInfo& info);
    void OnRewardedAdReceivedRewardEvent(const std::string& adUnitId, const AdReward& reward,
                                         const AdInfo& info);
    void OnRewardedAdRevenuePaidEvent(const std::string& adUnitId, const AdInfo* info);
    void OnBannerRevenuePaidEvent(const std::string& adUnitId, const AdInfo* info);

    Routine IntervalWait(float seconds);
    Routine LoadGameAfterDelay();
    Routine DeliverReward();
};

// Ad outcomes reach only the callers of this run.
inline const RunState::Entry kAdManagerRunState{"AdManager callback slots",
                                                [] { AdManager::ClearCallbackSlots(); }};

}  // namespace peekaboo
