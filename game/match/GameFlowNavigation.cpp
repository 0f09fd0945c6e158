#include "game/match/GameFlow.h"

#include <functional>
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
#include "game/screens/LoseView.h"
#include "game/screens/RateView.h"
#include "game/screens/ToastMessage.h"

// The ways on after a match: next level, replay, skip and boosted replay. Every way that leaves
// the finished match clears the level and loads one afresh, which shows its start screen.

namespace peekaboo {

void GameFlow::ReloadLevel() {
    ClearLevel();
    LoadLevel();
}

void GameFlow::OnNext() {
    Log::Info("Check = OnNext");
    state.isPlaying = false;
    UserData::CountUp(UserData::current->level);
    const int level = UserData::current->level;
    Ref<GameFlow> self(this);
    if (IsLevelRate()) {
        Log::Info("Check = OnNext...Is Level Rate");
        if (rateView) {
            rateView->Open();
            rateView->CloseAction = [self] {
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

bool GameFlow::IsLevelRate() const {
    if (UserData::current->rated) return false;
    const int level = UserData::current->level;
    for (int rateLevel : RemoteConfigControl::rateLevels) {
        if (rateLevel == level) return true;
    }
    return false;
}

void GameFlow::OnReplay() {
    state.isPlaying = false;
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

void GameFlow::OnRewardedNotReady(const char* position) {
    AppEventTracker::PushEvent_Rewarded_Ads(position, false);
    ToastMessage::Show("Rewarded video is not ready");
    // The lose screen has closed behind the button; without it the ended match would offer no
    // way on, so it comes back once the press is over.
    Invoke(&GameFlow::OfferLoseScreenAgain, 0.0f);
}

void GameFlow::OfferLoseScreenAgain() {
    if (state.gameEnd && loseView) loseView->Open();
}

Routine GameFlow::OfferLoseScreenAfterRewardedAd() {
    // A rewarded ad closed before its reward, or failing to show, calls nothing back; the lose
    // screen comes back once the ad has gone, unless a reward arrived and moved the match on.
    // Named first: GCC 12 destroys the captures of a lambda made inside a co_await operand twice.
    WaitUntil adGone([this] { return rewardedAdGone_; });
    co_await adGone;
    co_await WaitForSecondsRealtime(kRewardSettleSeconds);
    if (loseView && !loseView->sceneObject().activeSelf()) OfferLoseScreenAgain();
}

void GameFlow::ShowRewardedFromLoseScreen(const char* position, std::function<void()> onRewarded) {
    AdManager& ads = AdManager::Instance();
    const bool shows = ads.IsRewardedReady();
    ads.ShowRewardedAd(AdCallback(std::move(onRewarded), *this),
                       AdCallback([this, position] { OnRewardedNotReady(position); }, *this));
    if (!shows) return;
    // The ad manager says when the ad has gone; the stand-in's screen is not asked, as a real
    // SDK draws its own.
    rewardedAdGone_ = false;
    ads.OnRewardedAdGone.Unsubscribe(this, &GameFlow::OnRewardedAdGone);
    ads.OnRewardedAdGone.Subscribe(this, &GameFlow::OnRewardedAdGone);
    StopRoutine(kRewardedAdRoutine);
    StartRoutine(OfferLoseScreenAfterRewardedAd(), kRewardedAdRoutine);
}

void GameFlow::OnRewardedAdGone() {
    rewardedAdGone_ = true;
    if (AdManager::IsInstanceExisting())
        AdManager::Instance().OnRewardedAdGone.Unsubscribe(this, &GameFlow::OnRewardedAdGone);
}

void GameFlow::OnSkip() {
    ShowRewardedFromLoseScreen("skip", [this] {
        state.isPlaying = false;
        UserData::CountUp(UserData::current->level);
        ReloadLevel();
        AppEventTracker::PushEvent_Rewarded_Ads("skip", true);
    });
}

void GameFlow::OnReplayLevelWithSpeedBoost() {
    ShowRewardedFromLoseScreen("boost", [this] {
        state.isPlaying = false;
        ClearLevel();
        state.useSpeedBoost = true;
        LoadLevel();
        AppEventTracker::PushEvent_Rewarded_Ads("boost", true);
    });
}

void GameFlow::SetupAdManagerForIOS() {
    AdManager& ads = AdManager::Instance();
    std::shared_ptr<AudioMixer> mixer = audioMixer;
    ads.AudioPauseAction = [mixer] {
        if (!mixer) return;
        mixer->SetFloat(ConstManager::EffectVolume, AudioMixer::kSilenceDb);
        mixer->SetFloat(ConstManager::MusicVolume, AudioMixer::kSilenceDb);
    };
    // Back as the player's switches say: a switched-off sound stays off after the ad.
    ads.AudioResumeAction = [mixer] { SoundSwitches::ApplyAll(mixer.get()); };
}

}  // namespace peekaboo
