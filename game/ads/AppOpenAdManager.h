#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/RunState.h"
#include "services/appopen/AppOpenSdk.h"

namespace peekaboo {

// Talks to the second ad SDK: starts it, puts its banner at the bottom, and runs the app-open ad
// flow of the splash scene (an ad shown as soon as it loads there, then on to the game scene).
class AppOpenAdManager : public Component {
  public:
    AppOpenAdManager();

    static inline Ref<AppOpenAdManager> instance;

    std::string AD_UNIT_ID;
    std::string adUnitId;
    std::shared_ptr<AppOpenAd> ad;
    std::shared_ptr<BannerView> bannerView;
    bool isShowingAd = false;
    RoutineHandle ieWaitToLoad;
    // Set by the splash: once the SDK is up, load an app-open ad, shown at once if the splash is
    // still on screen.
    bool loadAdInSplash = false;

    void Start() override;

    void LoadAd();
    void ShowAdIfAvailable();
    bool IsAdAvailable() const { return ad != nullptr; }
    void ShowBanner();
    void HideBanner();
    Routine WaitToLoad();

  private:
    void RequestBanner();
    void OnAdLoadCompleted(std::shared_ptr<AppOpenAd> loaded, const AdError* error);
    Routine ReloadAfterDelay();
    void LeaveSplash();

    void HandleAdLoaded();
    void HandleFailedToReceiveAd(const AdError& error);
    void HandleAdOpened();
    void HandleAdClosed();

    void OnAdDidPresentFullScreenContent();
    void OnAdDidRecordImpression();
    void OnPaidEvent(const AdValue& value);
    void OnAdDidDismissFullScreenContent();
    void OnAdFailedToPresentFullScreenContent(const AdError& error);
};

// Each run starts its own second ad SDK.
inline const RunState::Entry kAppOpenAdManagerRunState{"AppOpenAdManager::instance",
                                                       [] { AppOpenAdManager::instance = {}; }};

}  // namespace peekaboo
