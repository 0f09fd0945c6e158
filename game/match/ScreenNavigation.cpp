#include "game/match/ScreenNavigation.h"

#include <memory>
#include <string>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"
#include "game/ads/AdManager.h"
#include "game/ads/RemoteConfigControl.h"
#include "game/analytics/AppEventTracker.h"
#include "game/data/ConstManager.h"
#include "game/data/SoundSwitches.h"
#include "game/data/UserData.h"
#include "game/match/GameFlow.h"
#include "game/screens/LoseView.h"
#include "game/screens/RateView.h"
#include "game/screens/ToastMessage.h"

namespace peekaboo {

void ScreenNavigation::ReloadLevel() {
    if (!flow) return;
    flow->ClearLevel();
    flow->LoadLevel();
}

void ScreenNavigation::OnNext() {
    Log::Info("Check = OnNext");
    flow->state.isPlaying = false;
    UserData::CountUp(UserData::current->level);
    const int level = UserData::current->level;
    Ref<ScreenNavigation> self(this);
    if (IsLevelRate()) {
        Log::Info("Check = OnNext...Is Level Rate");
        if (flow->rateView) {
            flow->rateView->Open();
            flow->rateView->CloseAction = [self] {
                if (self) self->ReloadLevel();
            };
        } else {
            ReloadLevel();
        }
    } else {
        Log::Info("Check = OnNext...Not Rate");
        if (level - 1 < RemoteConfigControl::interstitialAds_MinLevel) {
            Log::Info("Check = OnNext...Not Show Ads");
            ReloadLevel();
        } else {
            Log::Info("Check = OnNext...Show Ads");
            const int won = level - 1;
            AdManager::Instance().ShowInterstitialAd(
                AdCallback([this] { ReloadLevel(); }, *this),
                AdCallback([won] { AppEventTracker::PushEvent_Force_Ads("next", won, true); }),
                AdCallback([won] { AppEventTracker::PushEvent_Force_Ads("next", won, false); }));
        }
    }
    AppEventTracker::SetUserPropertyLevel(level);
}

bool ScreenNavigation::IsLevelRate() {
    if (UserData::current->rated) return false;
    const int level = UserData::current->level;
    for (int rateLevel : RemoteConfigControl::rateLevels) {
        if (rateLevel == level) return true;
    }
    return false;
}

void ScreenNavigation::OnReplay() {
    flow->state.isPlaying = false;
    const int level = UserData::current->level;
    if (level < RemoteConfigControl::interstitialAds_MinLevel) {
        ReloadLevel();
        return;
    }
    AdManager::Instance().ShowInterstitialAd(
        AdCallback([this] { ReloadLevel(); }, *this),
        AdCallback([level] { AppEventTracker::PushEvent_Force_Ads("replay", level, true); }),
        AdCallback([level] { AppEventTracker::PushEvent_Force_Ads("replay", level, false); }));
}

void ScreenNavigation::OnRewardedNotReady(const char* position) {
    AppEventTracker::PushEvent_Rewarded_Ads(position, false);
    ToastMessage::Show("Rewarded video is not ready");
    // The lose screen has closed behind the button; without it the ended match would offer no
    // way on, so it comes back once the press is over.
    Invoke(&ScreenNavigation::OfferLoseScreenAgain, 0.0f);
}

void ScreenNavigation::OfferLoseScreenAgain() {
    if (flow && flow->state.gameEnd && flow->loseView) flow->loseView->Open();
}

Routine ScreenNavigation::OfferLoseScreenAfterRewardedAd() {
    // A rewarded ad closed before its reward, or failing to show, calls nothing back; the lose
    // screen comes back once the ad has gone, unless a reward arrived and moved the match on.
    // Named first: GCC 12 destroys the captures of a lambda made inside a co_await operand twice.
    WaitUntil adGone([this] { return rewardedAdGone_; });
    co_await adGone;
    co_await WaitForSecondsRealtime(kRewardSettleSeconds);
    if (flow && flow->loseView && !flow->loseView->sceneObject().activeSelf()) OfferLoseScreenAgain();
}

void ScreenNavigation::ShowRewardedFromLoseScreen(const char* position, std::function<void()> onRewarded) {
    AdManager& ads = AdManager::Instance();
    const bool shows = ads.IsRewardedReady();
    ads.ShowRewardedAd(AdCallback(std::move(onRewarded), *this),
                       AdCallback([this, position] { OnRewardedNotReady(position); }, *this));
    if (!shows) return;
    // The ad manager says when the ad has gone; the stand-in's screen is not asked, as a real
    // SDK draws its own.
    rewardedAdGone_ = false;
    ads.OnRewardedAdGone.Unsubscribe(this, &ScreenNavigation::OnRewardedAdGone);
    ads.OnRewardedAdGone.Subscribe(this, &ScreenNavigation::OnRewardedAdGone);
    StopRoutine(kRewardedAdRoutine);
    StartRoutine(OfferLoseScreenAfterRewardedAd(), kRewardedAdRoutine);
}

void ScreenNavigation::OnRewardedAdGone() {
    rewardedAdGone_ = true;
    if (AdManager::IsInstanceExisting())
        AdManager::Instance().OnRewardedAdGone.Unsubscribe(this, &ScreenNavigation::OnRewardedAdGone);
}

void ScreenNavigation::OnSkip() {
    ShowRewardedFromLoseScreen("skip", [this] {
        flow->state.isPlaying = false;
        UserData::CountUp(UserData::current->level);
        ReloadLevel();
        AppEventTracker::PushEvent_Rewarded_Ads("skip", true);
    });
}

void ScreenNavigation::OnReplayLevelWithSpeedBoost() {
    ShowRewardedFromLoseScreen("boost", [this] {
        flow->state.isPlaying = false;
        flow->ClearLevel();
        flow->state.useSpeedBoost = true;
        flow->LoadLevel();
        AppEventTracker::PushEvent_Rewarded_Ads("boost", true);
    });
}

void ScreenNavigation::SetupAdManagerForIOS() {
    AdManager& ads = AdManager::Instance();
    std::shared_ptr<AudioMixer> mixer = flow->audioMixer;
    ads.AudioPauseAction = [mixer] {
        if (!mixer) return;
        mixer->SetFloat(ConstManager::EffectVolume, AudioMixer::kSilenceDb);
        mixer->SetFloat(ConstManager::MusicVolume, AudioMixer::kSilenceDb);
    };
    // Back as the player's switches say: a switched-off sound stays off after the ad.
    ads.AudioResumeAction = [mixer] { SoundSwitches::ApplyAll(mixer.get()); };
}

void ScreenNavigation::OnDestroy() {
    if (AdManager::IsInstanceExisting())
        AdManager::Instance().OnRewardedAdGone.Unsubscribe(this, &ScreenNavigation::OnRewardedAdGone);
}

}  // namespace peekaboo
