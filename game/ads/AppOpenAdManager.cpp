/*
 * Runs the second ad SDK through callbacks. Start initializes it, and the callback then requests
 * the banner and, if the splash asked for it and is still showing, an app-open ad.
 * OnAdLoadCompleted keeps the loaded ad in `ad` and shows it only during the splash. Closing the
 * ad or failing to load one leaves the splash through SplashExit, and both also lead to another
 * load, so the cycle goes on after the game scene has loaded.
 */
#include "game/ads/AppOpenAdManager.h"

#include "engine/core/Log.h"
#include "game/ads/SplashExit.h"
#include "services/ServiceSettings.h"

namespace peekaboo {

namespace {
constexpr float kReloadDelay = 5.0f;
constexpr float kWaitToLoadGame = 7.0f;
}  // namespace

// The two ids are not interchangeable: AD_UNIT_ID is used by LoadAd for app-open ads, adUnitId by
// RequestBanner for the banner.
AppOpenAdManager::AppOpenAdManager() {
    const PublisherSettings& publisher = ServiceSettings::Get().publisher;
    AD_UNIT_ID = publisher.appOpenAdUnitId;
    adUnitId = publisher.appOpenBannerAdUnitId;
}

void AppOpenAdManager::Start() {
    instance = this;
    Ref<AppOpenAdManager> self(this);
    // Initialization may finish after this component is gone, so the callback holds a Ref and
    // tests it before touching any member.
    AppOpenSdk::Get().Initialize([self] {
        if (!self) return;
        Log::Info("Second ad SDK is initialized");
        self->RequestBanner();
        if (self->loadAdInSplash && SplashExit::InSplash()) self->LoadAd();
    });
}

void AppOpenAdManager::RequestBanner() {
    bannerView = AppOpenSdk::Get().CreateBanner(adUnitId, AdSize::SmartBanner, AdPosition::Bottom);
    // The handlers are attached before LoadAd is called, so that an early result cannot be missed.
    bannerView->OnAdLoaded.Subscribe(this, &AppOpenAdManager::HandleAdLoaded);
    bannerView->OnAdFailedToLoad.Subscribe(this, &AppOpenAdManager::HandleFailedToReceiveAd);
    bannerView->OnAdOpening.Subscribe(this, &AppOpenAdManager::HandleAdOpened);
    bannerView->OnAdClosed.Subscribe(this, &AppOpenAdManager::HandleAdClosed);
    bannerView->LoadAd(AdRequest::Builder().Build());
}

void AppOpenAdManager::HandleAdLoaded() {
    Log::Info("HandleAdLoaded event received");
}
void AppOpenAdManager::HandleFailedToReceiveAd(const AdError& error) {
    Log::Info("HandleFailedToReceiveAd event received with message: {}", error.message);
}
void AppOpenAdManager::HandleAdOpened() {
    Log::Info("HandleAdOpened event received");
}
void AppOpenAdManager::HandleAdClosed() {
    Log::Info("HandleAdClosed event received");
}

void AppOpenAdManager::ShowBanner() {
    // Until initialization has created the banner this does nothing, and the request is not
    // remembered for later.
    if (bannerView) bannerView->Show();
}

void AppOpenAdManager::HideBanner() {
    if (bannerView) bannerView->Hide();
}

void AppOpenAdManager::LoadAd() {
    Ref<AppOpenAdManager> self(this);
    AppOpenSdk::Get().LoadAppOpenAd(AD_UNIT_ID, ScreenOrientation::Portrait, AdRequest::Builder().Build(),
                                    [self](std::shared_ptr<AppOpenAd> loaded, const AdError* error) {
                                        if (self) self->OnAdLoadCompleted(std::move(loaded), error);
                                    });
}

void AppOpenAdManager::OnAdLoadCompleted(std::shared_ptr<AppOpenAd> loaded, const AdError* error) {
    if (error || !loaded) {
        Log::Info("Failed to load the ad. (reason: {})", error ? error->message : std::string("no ad"));
        StartRoutine(ReloadAfterDelay());
        // A failed load ends the splash at once instead of letting the player sit out the 7 s
        // wait. The retry above runs 5 s later and repeats after each further failure.
        if (SplashExit::InSplash()) LeaveSplash();
        return;
    }
    ad = std::move(loaded);
    if (SplashExit::InSplash()) ShowAdIfAvailable();
}

Routine AppOpenAdManager::ReloadAfterDelay() {
    co_await WaitForSecondsRealtime(kReloadDelay);
    LoadAd();
}

void AppOpenAdManager::LeaveSplash() {
    SplashExit::LoadGameScene();
    StopRoutine(ieWaitToLoad);
}

// The fallback when no ad outcome arrives. LeaveSplash can cancel it only if the handle from
// starting it was stored in ieWaitToLoad.
Routine AppOpenAdManager::WaitToLoad() {
    co_await WaitForSeconds(kWaitToLoadGame);
    SplashExit::LoadGameScene();
}

void AppOpenAdManager::ShowAdIfAvailable() {
    // isShowingAd turns true only when the SDK reports the ad as presented, not when Show is
    // called.
    if (!ad || isShowingAd) return;
    ad->OnAdDidDismissFullScreenContent.Subscribe(this, &AppOpenAdManager::OnAdDidDismissFullScreenContent);
    ad->OnAdFailedToPresentFullScreenContent.Subscribe(
        this, &AppOpenAdManager::OnAdFailedToPresentFullScreenContent);
    ad->OnAdDidPresentFullScreenContent.Subscribe(this, &AppOpenAdManager::OnAdDidPresentFullScreenContent);
    ad->OnAdDidRecordImpression.Subscribe(this, &AppOpenAdManager::OnAdDidRecordImpression);
    ad->OnPaidEvent.Subscribe(this, &AppOpenAdManager::OnPaidEvent);
    ad->Show();
}

void AppOpenAdManager::OnAdDidPresentFullScreenContent() {
    Log::Info("Displayed app open ad");
    isShowingAd = true;
}

void AppOpenAdManager::OnAdDidRecordImpression() {
    Log::Info("Recorded ad impression");
}

void AppOpenAdManager::OnPaidEvent(const AdValue& value) {
    Log::Info("Received paid event. (currency: {}, value: {}", value.currencyCode, value.value);
}

void AppOpenAdManager::OnAdDidDismissFullScreenContent() {
    isShowingAd = false;
    // Requests the next ad; once the splash has been left, OnAdLoadCompleted just stores it.
    LoadAd();
    if (SplashExit::InSplash()) LeaveSplash();
}

void AppOpenAdManager::OnAdFailedToPresentFullScreenContent(const AdError& error) {
    Log::Info("Failed to present the ad (reason: {})", error.message);
    // Drops the ad that could not be shown, so IsAdAvailable answers false until the new load
    // succeeds.
    ad.reset();
    LoadAd();
}

}  // namespace peekaboo
