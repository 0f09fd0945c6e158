/*
 * Runs the win screen's reward display and spin meter. SetRewardHideMode fills the lines and
 * stores the total; Open shows the screen and starts the endless needle tween. Update turns the
 * needle's angle into the current multiplier, which OnSpinRewarded applies to the stored total
 * when the ad pays out. Replay and next call their callbacks, then close the screen.
 */
#include "game/screens/WinView.h"

#include <string>

#include "engine/tween/Tweens.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/ads/AdManager.h"
#include "game/analytics/AppEventTracker.h"
#include "game/data/UserData.h"
#include "game/screens/ToastMessage.h"

namespace peekaboo {

namespace {

void SetText(const Ref<UiText>& label, std::int32_t value) {
    if (label) label->text = std::to_string(value);
}

}  // namespace

std::int32_t WinView::MultiplierAt(float degrees) {
    float a = degrees;
    // Angles read back from a transform may run from 0 to 360, so 300 becomes -60 and gives 4. A
    // border value falls to the higher multiplier: exactly 18 gives 3.
    if (a > 180.0f) a -= 360.0f;
    if (a > 18.0f) return 2;
    if (a > -41.0f) return 3;
    if (a > -78.0f) return 4;
    return 5;
}

void WinView::Update() {
    if (!rectTransformNeedle) return;
    spinMutiply = MultiplierAt(rectTransformNeedle->transform().localEulerAngles().z);
    // The text is rebuilt only when the needle enters another zone.
    if (spinMutiply != prevSpinMutiply) {
        prevSpinMutiply = spinMutiply;
        if (textMultiply) textMultiply->text = "x" + std::to_string(spinMutiply);
    }
}

void WinView::SetRewardHideMode(std::int32_t rescueCount, std::int32_t rewardPerRescue,
                                std::int32_t collected, std::int32_t total) {
    if (textRescue) textRescue->text = "Rescue " + std::to_string(rescueCount);
    SetText(textRescueReward, rewardPerRescue * rescueCount);
    SetText(textCollectedReward, collected);
    SetText(textTotalReward, total);
    totalReward = total;
}

void WinView::Open() {
    sceneObject().SetActive(true);
    // OnSpinRewarded hides the meter, so each opening must show it again.
    if (spinObject) spinObject->SetActive(true);
    if (!rectTransformNeedle) return;
    Transform& needle = rectTransformNeedle->transform();
    needle.SetLocalEulerAngles(Vec3(0.0f));
    // The curve shapes the swing: the needle's angle is the swing times the curve's value, so a
    // curve that dips below zero carries it into the high zones.
    tweenNeedleRotate =
        Tweens::LocalRotateEuler(needle, Vec3(0.0f, 0.0f, kNeedleSwingDegrees), kNeedleCycleSeconds)
            .SetEase(animCurveNeedle)
            .SetLoops(-1);
}

void WinView::Close() {
    sceneObject().SetActive(false);
    // The tween loops without end, so it has to be stopped explicitly.
    if (tweenNeedleRotate.IsActive()) tweenNeedleRotate.Kill(false);
}

void WinView::ReplayButtonClicked() {
    if (OnReplay) OnReplay();
    Close();
}

void WinView::NextButtonClicked() {
    if (OnNext) OnNext();
    Close();
}

void WinView::OnSpineClicked() {
    // The reward may arrive after the screen is gone; it is then skipped.
    AdManager::Instance().ShowRewardedAd(AdCallback([this] { OnSpinRewarded(); }, *this), AdCallback([] {
                                             AppEventTracker::PushEvent_Rewarded_Ads("spin", false);
                                             ToastMessage::Show("Rewarded video is not ready");
                                         }));
}

void WinView::OnSpinRewarded() {
    // With the needle stopped, the multiplier from the last Update is the one paid.
    if (tweenNeedleRotate.IsActive()) tweenNeedleRotate.Kill(false);
    if (spinObject) spinObject->SetActive(false);
    std::int32_t shown = 0;
    // Widened before multiplying, so the product cannot overflow 32 bits.
    UserData::Add(shown, std::int64_t{totalReward} * spinMutiply);
    SetText(textTotalReward, shown);
    // Adds only the extra share: a total of 100 at x3 shows 300 and adds 200 coins.
    UserData::Add(UserData::current->coin, std::int64_t{totalReward} * (spinMutiply - 1));
    AppEventTracker::PushEvent_Rewarded_Ads("spin", true);
}

}  // namespace peekaboo
