#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace peekaboo {

class GameFlow;

// The ways on after a match, bound to the win and lose screens: next level, replay, skip and
// boosted replay, with the interstitial, rewarded ad or rating prompt each may ask for first. Every
// way that leaves the finished match clears the level and loads one afresh (GameFlow), which shows
// its start screen. GameFlow adds it beside itself and forwards its after-match operations here.
class ScreenNavigation : public Component {
  public:
    Ref<GameFlow> flow;

    void OnNext();
    void OnReplay();
    void OnSkip();
    void OnReplayLevelWithSpeedBoost();
    static bool IsLevelRate();
    void SetupAdManagerForIOS();

    void OnDestroy() override;

  private:
    static constexpr const char* kRewardedAdRoutine = "RewardedAdFromLoseScreen";
    // A reward lands 0.25 s of real time after it is earned; this covers it.
    static constexpr float kRewardSettleSeconds = 0.5f;

    void ReloadLevel();
    void ShowRewardedFromLoseScreen(const char* position, std::function<void()> onRewarded);
    void OnRewardedNotReady(const char* position);
    void OfferLoseScreenAgain();
    Routine OfferLoseScreenAfterRewardedAd();
    void OnRewardedAdGone();

    bool rewardedAdGone_ = false;
};

}  // namespace peekaboo
