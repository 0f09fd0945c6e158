#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Tween.h"

namespace peekaboo {

class UiRect;
class UiText;

// The screen after a won match: the rewards, and a spin meter whose needle swings over zones worth
// x2 to x5; a rewarded ad multiplies the reward by the zone under the needle when the reward comes.
class WinView : public Component {
  public:
    static constexpr float kNeedleSwingDegrees = 90.0f;
    static constexpr float kNeedleCycleSeconds = 1.7f;
    // The reward lines count up from 0 over this long when the screen opens.
    static constexpr float kTallySeconds = 0.9f;

    std::function<void()> OnReplay;
    std::function<void()> OnNext;
    Ref<UiText> textTotalReward;
    Ref<UiText> textRescue;
    Ref<UiText> textRescueReward;
    Ref<UiText> textCollectedReward;
    Ref<UiText> textMultiply;
    Ref<UiRect> rectTransformNeedle;
    AnimationCurve animCurveNeedle;
    Ref<SceneObject> spinObject;
    // Takes the meter's place once the spin is claimed, so the card keeps no hole.
    Ref<UiText> textClaimed;
    Tween tweenNeedleRotate;
    std::int32_t spinMutiply = 2;
    std::int32_t prevSpinMutiply = 0;
    std::int32_t totalReward = 0;

    // The zone under a needle at `degrees` about its Z axis (0 to 360, or already signed).
    static std::int32_t MultiplierAt(float degrees);

    void Update() override;

    void SetRewardHideMode(std::int32_t rescueCount, std::int32_t rewardPerRescue, std::int32_t collected,
                           std::int32_t total);
    // A Seek win: the catches made and what they paid take the count line.
    void SetRewardSeekMode(std::int32_t catchCount, std::int32_t rewardPerCatch, std::int32_t collected,
                           std::int32_t total);
    // True while the reward lines are still counting up.
    bool Tallying() const { return tallyElapsed_ < kTallySeconds; }
    void Open();
    void Close();
    void ReplayButtonClicked();
    void NextButtonClicked();
    void OnSpineClicked();

  private:
    void OnSpinRewarded();
    void SetRewards(std::int32_t lineReward, std::int32_t collected, std::int32_t total);
    void ShowTally(float share);

    // What the three numbers count up to: the count line's reward, the coins, the total.
    std::int32_t tallyTargets_[3] = {0, 0, 0};
    float tallyElapsed_ = kTallySeconds;
};

}  // namespace peekaboo
