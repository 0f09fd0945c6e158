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
    Tween tweenNeedleRotate;
    std::int32_t spinMutiply = 2;
    std::int32_t prevSpinMutiply = 0;
    std::int32_t totalReward = 0;

    // The zone under a needle at `degrees` about its Z axis (0 to 360, or already signed).
    static std::int32_t MultiplierAt(float degrees);

    void Update() override;

    void SetRewardHideMode(std::int32_t rescueCount, std::int32_t rewardPerRescue, std::int32_t collected,
                           std::int32_t total);
    void Open();
    void Close();
    void ReplayButtonClicked();
    void NextButtonClicked();
    void OnSpineClicked();

  private:
    void OnSpinRewarded();
};

}  // namespace peekaboo
