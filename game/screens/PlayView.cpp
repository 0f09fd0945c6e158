/*
 * Presents a match as it runs, through calls that arrive from outside and one per-frame update.
 * OnGameStart stores the mode and the duration, which later calls read to pick colours and to
 * scale the time bar. SetTime and SetCount then change only what their new value affects, and
 * OnGameEnd clears the display. The scene references are tested before use, so an overlay with
 * some elements left unset still works with the rest.
 */
#include "game/screens/PlayView.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "engine/ui/VirtualJoystick.h"
#include "game/characters/Seeker.h"

namespace peekaboo {

void PlayView::Awake() {
    // The first mark's colour stands for all of them: SetCount paints every mark with it on a
    // reset. With no marks it stays white.
    if (!imagesCount.empty() && imagesCount[0]) colorCountDefault = imagesCount[0]->color;
}

void PlayView::Start() {
    if (const UiRect* own = GetComponent<UiRect>()) canvasSize = own->Size();
}

void PlayView::Update() {
    if (isPlaying) UpdateSeekerHearingMark();
}

void PlayView::SetTimeColor(const Color& color) {
    if (imageTimeProgress) imageTimeProgress->color = color;
    if (textTime) textTime->color = color;
}

void PlayView::OnGameStart(GameMode mode, float dur) {
    SetJoystickShown(true);
    SetTimeColor(kWhite);
    duration = dur;
    isPlaying = true;
    currentMode = mode;
    // The time shows the level's length from the first frame the timer is up, not what the last
    // match left; the shown second itself is kept, so the warning rule still sees it.
    if (imageTimeProgress) imageTimeProgress->SetFillAmount(1.0f);
    if (textTime) textTime->text = TimeText(static_cast<int>(dur));
}

std::string PlayView::TimeText(int seconds) {
    // 7 gives "0:07" and 75 gives "0:75".
    return (seconds >= 10 ? "0:" : "0:0") + std::to_string(seconds);
}

SceneObject* PlayView::CountdownPanel() const {
    // Null when the text is unset or has no parent, so callers test the result before switching
    // the panel.
    if (!textCountdown) return nullptr;
    Transform* parent = textCountdown->transform().parent();
    return parent ? &parent->sceneObject() : nullptr;
}

void PlayView::SetJoystickShown(bool shown) {
    if (joystick && joystick->sceneObject().activeSelf() != shown) joystick->sceneObject().SetActive(shown);
}

void PlayView::OnGameEnd() {
    isPlaying = false;
    SetJoystickShown(false);
    if (SceneObject* panel = CountdownPanel()) panel->SetActive(false);
    if (topObject) topObject->SetActive(false);
    if (audioSource10s && audioSource10s->isPlaying()) audioSource10s->Stop();
}

void PlayView::SetMinCaught(int count) {
    for (size_t i = 0; i < imagesCount.size(); ++i) {
        if (!imagesCount[i]) continue;
        Transform* slot = imagesCount[i]->transform().parent();
        if (!slot || slot->childCount() < 2) continue;
        // With six slots and a count of 4, the second child shows in slots 4 and 5 and is hidden
        // in slots 0 to 3.
        slot->GetChild(1).sceneObject().SetActive(static_cast<int>(i) >= count);
    }
}

void PlayView::SetCount(int count, bool flag) {
    if (count == 0) {
        for (const Ref<UiImage>& mark : imagesCount) {
            if (mark) mark->color = colorCountDefault;
        }
        return;
    }
    // A count past the marks (or below zero) has no mark to light.
    if (count < 0 || static_cast<size_t>(count) > imagesCount.size()) return;
    // The count is one-based and touches a single mark: 3 changes index 2 and leaves the earlier
    // marks as previous calls set them.
    const Ref<UiImage>& mark = imagesCount[static_cast<size_t>(count - 1)];
    if (!mark) return;
    if (flag) {
        mark->color = currentMode == GameMode::Seek ? kGreen : kYellow;
    } else {
        mark->color = colorCountDefault;
    }
}

void PlayView::SetTime(float time) {
    // The bar moves on every call, while the text below changes once a second. A zero duration
    // would divide by zero.
    if (imageTimeProgress && duration != 0.0f) imageTimeProgress->SetFillAmount(time / duration);
    const int s = static_cast<int>(time);
    if (s == timeInSecond) return;
    // Fires only on the step from ten or more down to nine or less: 10.2 then 9.9 turns 10 into 9
    // and plays the sound, and 8.9 later does not repeat it.
    if (s <= 9 && timeInSecond > 9) {
        if (audioSource10s) audioSource10s->Play();
        SetTimeColor(currentMode == GameMode::Seek ? kRed : kGreen);
    }
    if (textTime) textTime->text = TimeText(s);
    timeInSecond = s;
}

void PlayView::OnStartCountdown() {
    if (SceneObject* panel = CountdownPanel()) panel->SetActive(true);
    // Depends on currentMode, so the mode must be set before the countdown begins.
    if (countdownDim) countdownDim->SetActive(currentMode == GameMode::Seek);
}

void PlayView::SetCoutdownTime(int second, bool anim) {
    if (!textCountdown) return;
    textCountdown->text = std::to_string(second);
    if (anim) {
        Transform& t = textCountdown->transform();
        // Set back to the large scale for each digit, so every pop shrinks from 1.5 to 1 wherever
        // the last one stopped.
        t.SetLocalScale(Vec3(kCountdownPopScale));
        Tweens::Scale(t, 1.0f, kCountdownPopSeconds).SetEase(Ease::OutQuad);
    }
}

void PlayView::OnFinishCountdown() {
    if (topObject) topObject->SetActive(true);
    if (SceneObject* panel = CountdownPanel()) panel->SetActive(false);
}

void PlayView::UpdateSeekerHearingMark() {
    if (!rectTransformSeekerHear) return;
    SceneObject& mark = rectTransformSeekerHear->sceneObject();
    if (seeker && seeker->state == Seeker::State::Hear) {
        if (!mark.activeSelf()) {
            mark.SetActive(true);
            isSeekerHearing = true;
        }
        if (!cameraGameplay) return;
        const Vec3 v = cameraGameplay->WorldToViewportPoint(seeker->transform().position() +
                                                            Vec3(0.0f, kHearMarkHeight, 0.0f));
        // Viewport coordinates run from 0 to 1, so taking off a half measures from the centre: x
        // of 0.75 on a canvas 1000 wide gives 250.
        rectTransformSeekerHear->anchoredPosition =
            Vec2((v.x - 0.5f) * canvasSize.x, (v.y - 0.5f) * canvasSize.y);
    } else if (mark.activeSelf()) {
        mark.SetActive(false);
        isSeekerHearing = false;
    }
}

}  // namespace peekaboo
