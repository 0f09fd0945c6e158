/*
 * Runs the interstitial, rewarded and banner ads through the mediation SDK, and the start-up steps
 * that lead from the splash into the game. Start initialises the SDK, whose answer makes
 * OnSdkInitialized subscribe the ad handlers and request the first ads. A show call parks the
 * caller's callbacks in member slots, and the SDK's later events run them, reload and count. The
 * flag doneAdsInterval gates interstitials: showing one clears it and a finished IntervalWait sets
 * it. Revenue from the three formats ends in one stored sum.
 */
#include "game/ads/AdManager.h"

#include <algorithm>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "game/ads/RemoteConfigControl.h"
#include "game/ads/SplashExit.h"
#include "game/analytics/AppEventTracker.h"
#include "game/analytics/Tracker.h"
#include "game/data/ConstManager.h"
#include "game/data/SoundSwitches.h"
#include "game/data/UserData.h"
#include "services/ServiceSettings.h"
#include "services/analytics/AnalyticsService.h"

namespace peekaboo {

namespace {

// Seconds after Start at which LoadGameAfterDelay leaves the splash, unless the start-up ad's
// closed callback has stopped that routine.
constexpr float kStartUpGameDelay = 7.0f;
constexpr float kRewardDeliveryDelay = 0.25f;

// Takes the callback out of its slot before calling it, so a request made from inside the callback
// keeps its own callbacks.
void InvokeAndEmpty(AdCallback& slot) {
    AdCallback callback = std::move(slot);
    // A moved-from std::function may still hold something, so the slot is emptied explicitly.
    // OnInterstitialLoadedEvent tests the closed slot and must find it empty once the ad is over.
    slot.Reset();
    callback();
}

}  // namespace

AdManager::AdManager() {
    // Read once, here: a later change to the settings does not reach this manager.
    const PublisherSettings& publisher = ServiceSettings::Get().publisher;
    MediationSdkKey = publisher.mediationSdkKey;
    InterstitialAdUnitId = publisher.interstitialAdUnitId;
    InterstitialAdUnitId_StartAds = publisher.interstitialAdUnitIdStartAds;
    RewardedAdUnitId = publisher.rewardedAdUnitId;
    BannerAdUnitId = publisher.bannerAdUnitId;
}

// Drops pending callbacks without running them. A reward still waiting in DeliverReward is dropped
// as well, because that routine reads the slot after its wait.
void AdManager::ClearCallbackSlots() {
    rewardedAdSucceededEvent.Reset();
    interstitialAdClosedEvent.Reset();
    interstitialAdSucceededEvent.Reset();
    interstitialAdFailedEvent.Reset();
}

// Replaces the singleton's creation step: the instance is found by the first use of Instance().
void AdManager::Awake() {
    UserData::Load(false);
    // Keeps the parent object when there is one, otherwise the manager's own; the search goes one
    // level up and no further.
    Transform* parent = transform().parent();
    SceneObject::DontDestroyOnLoad(parent ? parent->sceneObject() : sceneObject());
}

void AdManager::Start() {
    MediationSdk& sdk = MediationSdk::Get();
    // Subscribed before InitializeSdk, so the event is caught even if it is raised during that
    // call.
    sdk.OnSdkInitializedEvent.Subscribe(this, &AdManager::OnSdkInitialized);
    sdk.SetSdkKey(MediationSdkKey);
    sdk.InitializeSdk();

    // Interstitials are refused until the first interval has passed, the start-up ad included.
    doneAdsInterval = false;
    StartRoutine(IntervalWait(static_cast<float>(RemoteConfigControl::interstitialAds_Interval)));

    // One key answers for the pair: if SOUND is stored, neither switch is touched, so a player's
    // choice survives later launches. UnlockHider below stands for UnlockSeeker in the same way.
    if (!Preferences::HasKey(ConstManager::SOUND)) {
        Preferences::SetInt(ConstManager::MUSIC, 1);
        Preferences::SetInt(ConstManager::SOUND, 1);
    }
    // Both switches reach the mixer from the first frame: the music plays from the start screen on.
    SoundSwitches::ApplyAll(audioMixer.get());
    if (!Preferences::HasKey(ConstManager::UnlockHider)) {
        Preferences::SetInt(ConstManager::UnlockHider, 1);
        Preferences::SetInt(ConstManager::UnlockSeeker, 1);
    }

    // Started under a name so that the start-up ad's closed callback can stop it.
    StartRoutine(LoadGameAfterDelay(), kLoadGameRoutine);
}

Routine AdManager::LoadGameAfterDelay() {
    co_await WaitForSeconds(kStartUpGameDelay);
    // Only from the splash: once another path (the app-open ad) has moved on, or when the manager
    // was first made in the game scene itself, loading again would restart the level under way.
    SplashExit::LoadGameScene();
}

Routine AdManager::IntervalWait(float seconds) {
    co_await WaitForSecondsRealtime(seconds);
    doneAdsInterval = true;
}

void AdManager::SetAdsInterval() {
    doneAdsInterval = false;
    // Earlier waits keep running: the flag turns true when the first of them ends.
    StartRoutine(IntervalWait(static_cast<float>(RemoteConfigControl::interstitialAds_Interval)));
}

// Seconds before a failed load is tried again, doubling per attempt: 2, 4, 8 and so on up to 64
// from the sixth on. The clamp also keeps the shift in range however long loading keeps failing.
float AdManager::RetryDelay(std::int32_t attempt) {
    return static_cast<float>(1 << std::clamp(attempt, 0, 6));
}

void AdManager::OnSdkInitialized() {
    Log::Info("Mediation SDK is initialized");
    MediationSdk& sdk = MediationSdk::Get();

    // Both interstitial units report through these events. Handlers are subscribed ahead of the
    // load calls so that no early answer is lost.
    FullScreenAdEvents& inter = sdk.Interstitial;
    inter.OnAdLoadedEvent.Subscribe(this, &AdManager::OnInterstitialLoadedEvent);
    inter.OnAdLoadFailedEvent.Subscribe(this, &AdManager::OnInterstitialLoadFailedEvent);
    inter.OnAdDisplayedEvent.Subscribe(this, &AdManager::OnInterstitialDisplayedEvent);
    inter.OnAdDisplayFailedEvent.Subscribe(this, &AdManager::OnInterstitialDisplayFailedEvent);
    inter.OnAdClickedEvent.Subscribe(this, &AdManager::OnInterstitialClickedEvent);
    inter.OnAdHiddenEvent.Subscribe(this, &AdManager::OnInterstitialHiddenEvent);
    inter.OnAdRevenuePaidEvent.Subscribe(this, &AdManager::OnInterstitialRevenuePaidEvent);
    LoadInterstitial();
    LoadInterstitialStartAds();

    RewardedAdEvents& rewarded = sdk.Rewarded;
    rewarded.OnAdLoadedEvent.Subscribe(this, &AdManager::OnRewardedAdLoadedEvent);
    rewarded.OnAdLoadFailedEvent.Subscribe(this, &AdManager::OnRewardedAdLoadFailedEvent);
    rewarded.OnAdDisplayedEvent.Subscribe(this, &AdManager::OnRewardedAdDisplayedEvent);
    rewarded.OnAdDisplayFailedEvent.Subscribe(this, &AdManager::OnRewardedAdDisplayFailedEvent);
    rewarded.OnAdClickedEvent.Subscribe(this, &AdManager::OnRewardedAdClickedEvent);
    rewarded.OnAdHiddenEvent.Subscribe(this, &AdManager::OnRewardedAdHiddenEvent);
    rewarded.OnAdReceivedRewardEvent.Subscribe(this, &AdManager::OnRewardedAdReceivedRewardEvent);
    rewarded.OnAdRevenuePaidEvent.Subscribe(this, &AdManager::OnRewardedAdRevenuePaidEvent);
    LoadRewardedAd();

    sdk.Banner.OnAdRevenuePaidEvent.Subscribe(this, &AdManager::OnBannerRevenuePaidEvent);
    Invoke(&AdManager::DelayInitBanner, 1.0f);
}

void AdManager::DelayInitBanner() {
    MediationSdk& sdk = MediationSdk::Get();
    // The banner has to be created before it can be shown.
    sdk.CreateBanner(BannerAdUnitId, BannerPosition::BottomCenter);
    sdk.ShowBanner(BannerAdUnitId);
}

void AdManager::LoadInterstitial() {
    MediationSdk::Get().LoadInterstitial(InterstitialAdUnitId);
}
void AdManager::LoadInterstitialStartAds() {
    MediationSdk::Get().LoadInterstitial(InterstitialAdUnitId_StartAds);
}
void AdManager::LoadRewardedAd() {
    MediationSdk::Get().LoadRewardedAd(RewardedAdUnitId);
}

// Tells whether an ad is loaded, not whether it would be shown: the interval may still refuse it.
bool AdManager::IsInterstitialReady() const {
    return MediationSdk::Get().IsInterstitialReady(InterstitialAdUnitId);
}
bool AdManager::IsRewardedReady() const {
    return MediationSdk::Get().IsRewardedAdReady(RewardedAdUnitId);
}

void AdManager::ShowInterstitialAd(AdCallback ClosedEvent, AdCallback SucceededEvent,
                                   AdCallback FailedEvent) {
    ShowInterstitialOn(InterstitialAdUnitId, std::move(ClosedEvent), std::move(SucceededEvent),
                       std::move(FailedEvent));
}

void AdManager::ShowInterstitialStartAds(AdCallback ClosedEvent, AdCallback SucceededEvent,
                                         AdCallback FailedEvent) {
    ShowInterstitialOn(InterstitialAdUnitId_StartAds, std::move(ClosedEvent), std::move(SucceededEvent),
                       std::move(FailedEvent));
}

// closed is the caller's signal to carry on. It runs alone when the interval refuses, after failed
// when no ad is ready, and otherwise from the hidden or display-failed event. Callers should
// therefore continue their flow from closed, and use the other two for the outcome.
void AdManager::ShowInterstitialOn(const std::string& adUnitId, AdCallback closed, AdCallback succeeded,
                                   AdCallback failed) {
    if (!doneAdsInterval) {
        closed();
        return;
    }
    MediationSdk& sdk = MediationSdk::Get();
    if (!sdk.IsInterstitialReady(adUnitId)) {
        failed();
        closed();
        return;
    }
    // Cleared before showing, so a second request made while the ad is up is turned away at the
    // top, until an interval wait ends, instead of overwriting the slots.
    doneAdsInterval = false;
    // The slots are filled before ShowInterstitial because its events read them, and may arrive
    // during the call.
    interstitialAdClosedEvent = std::move(closed);
    interstitialAdSucceededEvent = std::move(succeeded);
    interstitialAdFailedEvent = std::move(failed);
    sdk.ShowInterstitial(adUnitId);
}

// The interval is not consulted. failedEvent covers just the case of no ad being ready and is not
// stored; an ad that fails to display or closes without a reward is announced through
// OnRewardedAdGone.
void AdManager::ShowRewardedAd(AdCallback succeededEvent, AdCallback failedEvent) {
    MediationSdk& sdk = MediationSdk::Get();
    if (sdk.IsRewardedAdReady(RewardedAdUnitId)) {
        rewardedAdSucceededEvent = std::move(succeededEvent);
        sdk.ShowRewardedAd(RewardedAdUnitId);
        return;
    }
    failedEvent();
}

void AdManager::ShowBanner() {
    MediationSdk::Get().ShowBanner(BannerAdUnitId);
}
void AdManager::HideBanner() {
    MediationSdk::Get().HideBanner(BannerAdUnitId);
}

void AdManager::ToggleBannerVisibility() {
    if (isBannerShowing) {
        HideBanner();
    } else {
        ShowBanner();
    }
    isBannerShowing = !isBannerShowing;
}

// Interstitials (both units).

void AdManager::OnInterstitialLoadedEvent(const std::string&, const AdInfo&) {
    // A start-up ad already on screen moves on when it closes; a second unit loading meanwhile
    // asks for nothing (the interval would refuse it and leave the splash under the ad).
    if (SplashExit::InSplash() && !interstitialAdClosedEvent) {
        // Captured by value, so the reports carry the level at the time of the request; 1 stands
        // in when no profile is loaded.
        const int level = UserData::current ? UserData::current->level : 1;
        // While the interval is still running, the closed callback runs at once and the splash
        // ends without an ad.
        ShowInterstitialStartAds(
            AdCallback(
                [this] {
                    // The ad has taken over leaving the splash, so the delayed load must not fire
                    // as well.
                    StopRoutine(kLoadGameRoutine);
                    // Closed after the splash has gone (another path left it): stay in the game.
                    SplashExit::LoadGameScene();
                },
                *this),
            [level] { AppEventTracker::PushEvent_Force_Ads("Start_Ads", level, true); },
            [level] { AppEventTracker::PushEvent_Force_Ads("Start_Ads", level, false); });
    }
    interstitialRetryAttempt = 0;
}

void AdManager::OnInterstitialLoadFailedEvent(const std::string&, const AdErrorInfo&) {
    // Counted up first, so the first retry waits 2 seconds. A successful load sets the count back
    // to 0.
    ++interstitialRetryAttempt;
    Invoke(&AdManager::LoadInterstitial, RetryDelay(interstitialRetryAttempt));
}

void AdManager::OnInterstitialDisplayedEvent(const std::string&, const AdInfo&) {
    if (AudioPauseAction) AudioPauseAction();
    // The closed callback stays in its slot until the ad goes away, which marks an ad as being on
    // screen.
    InvokeAndEmpty(interstitialAdSucceededEvent);
}

void AdManager::OnInterstitialClickedEvent(const std::string&, const AdInfo&) {}

void AdManager::OnInterstitialHiddenEvent(const std::string&, const AdInfo&) {
    // The interval restarts before the closed callback runs, so an interstitial requested from
    // inside that callback is refused and its own closed callback called straight away.
    SetAdsInterval();
    LoadInterstitial();
    InvokeAndEmpty(interstitialAdClosedEvent);
    if (auto profile = UserData::current) {
        UserData::CountUp(profile->fullAdsCount);
        // Read after CountUp, so the reports carry the new value. They stop after 10, and both go
        // out when session and dayActive are 1.
        const int count = profile->fullAdsCount;
        if (count <= 10) {
            if (profile->session == 1) AppEventTracker::PushEvent_FullAds_Session(1, count);
            if (profile->dayActive == 1) AppEventTracker::PushEvent_FullAds_DayActive(1, count);
        }
    }
    if (AudioResumeAction) AudioResumeAction();
}

void AdManager::OnInterstitialDisplayFailedEvent(const std::string&, const AdErrorInfo&, const AdInfo&) {
    // Same order as when no ad is ready: failed, then closed. The interval flag is still false
    // from the show call, so a request made from these callbacks is refused too.
    InvokeAndEmpty(interstitialAdFailedEvent);
    InvokeAndEmpty(interstitialAdClosedEvent);
    SetAdsInterval();
    LoadInterstitial();
    // The count lives in Preferences and so carries over between launches. The cases match exact
    // values: the fourth failure, for example, sends nothing.
    const int failures = Preferences::GetInt(ConstManager::count_inter_ads, 0) + 1;
    Preferences::SetInt(ConstManager::count_inter_ads, failures);
    switch (failures) {
        case 3:
            Tracker::LogEventML(ML_EVENT_TYPE::fs_force_ad_3);
            break;
        case 5:
            Tracker::LogEventML(ML_EVENT_TYPE::fs_force_ad_5);
            break;
        case 6:
            Tracker::LogEventML(ML_EVENT_TYPE::fs_force_ad_6);
            break;
        case 10:
            Tracker::LogEventML(ML_EVENT_TYPE::fs_force_ad_10);
            break;
        default:
            break;
    }
}

void AdManager::OnInterstitialRevenuePaidEvent(const std::string&, const AdInfo* info) {
    ImpressionSuccessEvent(info);
}

// Rewarded.

void AdManager::OnRewardedAdLoadedEvent(const std::string&, const AdInfo&) {
    rewardedRetryAttempt = 0;
}

void AdManager::OnRewardedAdLoadFailedEvent(const std::string&, const AdErrorInfo&) {
    ++rewardedRetryAttempt;
    Invoke(&AdManager::LoadRewardedAd, RetryDelay(rewardedRetryAttempt));
}

void AdManager::OnRewardedAdDisplayFailedEvent(const std::string&, const AdErrorInfo&, const AdInfo&) {
    // No success callback runs here; it stays in its slot, since DeliverReward alone calls it.
    LoadRewardedAd();
    OnRewardedAdGone.Invoke();
}

void AdManager::OnRewardedAdDisplayedEvent(const std::string&, const AdInfo&) {
    if (AudioPauseAction) AudioPauseAction();
}

void AdManager::OnRewardedAdClickedEvent(const std::string&, const AdInfo&) {}

void AdManager::OnRewardedAdHiddenEvent(const std::string&, const AdInfo&) {
    if (AudioResumeAction) AudioResumeAction();
    LoadRewardedAd();
    // Raised whether or not a reward was earned. With the delivery delay, listeners may hear this
    // before the success callback runs.
    OnRewardedAdGone.Invoke();
}

void AdManager::OnRewardedAdReceivedRewardEvent(const std::string&, const AdReward&, const AdInfo&) {
    // Delivery and the interval restart do not depend on a loaded profile; only the counting below
    // does.
    StartRoutine(DeliverReward());
    SetAdsInterval();
    if (auto profile = UserData::current) {
        UserData::CountUp(profile->rewardAdsCount);
        const int count = profile->rewardAdsCount;
        if (count <= 10) {
            if (profile->session == 1) AppEventTracker::PushEvent_RewardedAds_Session(1, count);
            if (profile->dayActive == 1) AppEventTracker::PushEvent_RewardedAds_DayActive(1, count);
        }
        switch (count) {
            case 1:
                Tracker::LogEventML(ML_EVENT_TYPE::fs_reward_ad_success_1);
                break;
            case 2:
                Tracker::LogEventML(ML_EVENT_TYPE::fs_reward_ad_success_2);
                break;
            case 3:
                Tracker::LogEventML(ML_EVENT_TYPE::fs_reward_ad_success_3);
                break;
            default:
                break;
        }
    }
}

Routine AdManager::DeliverReward() {
    // Real time, so the wait does not depend on the game's time scale.
    co_await WaitForSecondsRealtime(kRewardDeliveryDelay);
    // The slot is kept: the reward belongs to the last request until a new one replaces it.
    if (rewardedAdSucceededEvent) rewardedAdSucceededEvent();
}

void AdManager::OnRewardedAdRevenuePaidEvent(const std::string&, const AdInfo* info) {
    ImpressionSuccessEvent(info);
}

void AdManager::OnBannerRevenuePaidEvent(const std::string&, const AdInfo* info) {
    ImpressionSuccessEvent(info);
}

// Adds up ad revenue until it reaches the threshold, then reports the whole sum and starts again
// from zero. With a threshold of 0.01, a stored 0.008 plus 0.003 sends 0.011, and the excess is
// not carried over. A null impression changes nothing.
void AdManager::ImpressionSuccessEvent(const AdInfo* impression) {
    if (!impression) return;
    float sum =
        Preferences::GetFloat(ConstManager::TaichiTroasCache, 0.0f) + static_cast<float>(impression->revenue);
    if (sum >= RemoteConfigControl::taichi_Threshold) {
        AnalyticsService::Get().LogEvent("ad_revenue_with_threshold",
                                         {AnalyticsParameter{"currency", std::string("usd")},
                                          AnalyticsParameter{"value", static_cast<double>(sum)}});
        sum = 0.0f;
    }
    // Written on both paths: the running sum below the threshold, so it lasts across launches, or
    // zero after a report, so the same revenue is not sent twice.
    Preferences::SetFloat(ConstManager::TaichiTroasCache, sum);
}

}  // namespace peekaboo
