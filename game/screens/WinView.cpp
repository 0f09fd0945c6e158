/*
 * Runs the win screen: it counts the reward lines up, reads the multiplier from the swinging
 * needle and pays the extra coins after a rewarded ad. A caller sets the rewards first and then
 * calls Open, because setting them marks the count-up as finished while Open restarts it. Update
 * then advances the tally and keeps `spinMutiply` in step with the needle, and a claim uses that
 * stored value. Claiming or closing stops the needle's tween.
 */
#include "game/screens/WinView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Time.h"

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

// Angles above 180 are folded to negative ones first: 354 becomes -6 and gives 3, while 276
// becomes -84 and gives 5. A limit belongs to the zone below it, so exactly 18 gives 3. The zone
// labels in WinScreenBuilder are placed from these limits.
std::int32_t WinView::MultiplierAt(float degrees) {
    float a = degrees;
    if (a > 180.0f) a -= 360.0f;
    if (a > 18.0f) return 2;
    if (a > -41.0f) return 3;
    if (a > -78.0f) return 4;
    return 5;
}

void WinView::Update() {
    if (tallyElapsed_ < kTallySeconds) {
        // Unscaled time keeps the count running when game time is slowed or stopped. The clamp
        // makes the last step land on a share of exactly 1, after which this block no longer runs.
        tallyElapsed_ = std::min(kTallySeconds, tallyElapsed_ + Time::unscaledDeltaTime);
        ShowTally(tallyElapsed_ / kTallySeconds);
    }
    if (!rectTransformNeedle) return;
    spinMutiply = MultiplierAt(rectTransformNeedle->transform().localEulerAngles().z);
    // The text is rebuilt just when the zone changes. `prevSpinMutiply` starts at 0, which is no
    // zone, so the first Update writes it.
    if (spinMutiply != prevSpinMutiply) {
        prevSpinMutiply = spinMutiply;
        if (textMultiply) textMultiply->text = "x" + std::to_string(spinMutiply);
    }
}

void WinView::SetRewardHideMode(std::int32_t rescueCount, std::int32_t rewardPerRescue,
                                std::int32_t collected, std::int32_t total) {
    if (textRescue) textRescue->text = "Rescue " + std::to_string(rescueCount);
    SetRewards(rewardPerRescue * rescueCount, collected, total);
}

void WinView::SetRewardSeekMode(std::int32_t catchCount, std::int32_t rewardPerCatch, std::int32_t collected,
                                std::int32_t total) {
    if (textRescue) textRescue->text = "Caught " + std::to_string(catchCount);
    SetRewards(rewardPerCatch * catchCount, collected, total);
}

// The total is taken as given, not summed from the other two lines.
void WinView::SetRewards(std::int32_t lineReward, std::int32_t collected, std::int32_t total) {
    tallyTargets_[0] = lineReward;
    tallyTargets_[1] = collected;
    tallyTargets_[2] = total;
    totalReward = total;
    // Shown final until the screen opens and counts them up.
    tallyElapsed_ = kTallySeconds;
    ShowTally(1.0f);
}

void WinView::ShowTally(float share) {
    const Ref<UiText>* labels[3] = {&textRescueReward, &textCollectedReward, &textTotalReward};
    for (int i = 0; i < 3; ++i) {
        // Each line rounds on its own, so the lines need not add up midway: targets 5, 5 and 10 at
        // half show 3, 3 and 5. A double holds any 32-bit value exactly, so a share of 1 shows the
        // exact target.
        const auto value =
            static_cast<std::int32_t>(std::lround(static_cast<double>(tallyTargets_[i]) * share));
        SetText(*labels[i], value);
    }
}

void WinView::Open() {
    sceneObject().SetActive(true);
    // Undoes an earlier claim, which hid the meter and showed the claimed text.
    if (spinObject) spinObject->SetActive(true);
    if (textClaimed) textClaimed->sceneObject().SetActive(false);
    tallyElapsed_ = 0.0f;
    ShowTally(0.0f);
    if (!rectTransformNeedle) return;
    Transform& needle = rectTransformNeedle->transform();
    // The swing is centred on upright only if the tween starts from zero; the last opening may
    // have left the needle leaning.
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
    if (tweenNeedleRotate.IsActive()) tweenNeedleRotate.Kill(false);
}

void WinView::ReplayButtonClicked() {
    // The handler runs while the screen is still open, and Close follows, so a handler that
    // reopened this screen would see it hidden again.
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
    if (tweenNeedleRotate.IsActive()) tweenNeedleRotate.Kill(false);
    if (spinObject) spinObject->SetActive(false);
    std::int32_t shown = 0;
    // Multiplied in 64 bits, so the product cannot overflow before Add receives it.
    UserData::Add(shown, std::int64_t{totalReward} * spinMutiply);
    // The count-up ends here: the lines show what they came to, the total its multiple.
    tallyElapsed_ = kTallySeconds;
    ShowTally(1.0f);
    // Must follow ShowTally, which writes the plain total into the same label. The finished tally
    // keeps Update from doing so again.
    SetText(textTotalReward, shown);
    if (textClaimed) {
        textClaimed->text = "x" + std::to_string(spinMutiply) + " CLAIMED!";
        textClaimed->sceneObject().SetActive(true);
        textClaimed->transform().SetLocalScale(Vec3(1.6f));
        Tweens::Scale(textClaimed->transform(), Vec3(1.0f), 0.35f).SetEase(Ease::OutBack);
    }
    // Adds the extra share alone: a total of 120 at x3 shows 360 but adds 240 here.
    UserData::Add(UserData::current->coin, std::int64_t{totalReward} * (spinMutiply - 1));
    AppEventTracker::PushEvent_Rewarded_Ads("spin", true);
}

}  // namespace peekaboo
