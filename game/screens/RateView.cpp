/*
 * Runs the prompt from opening to closing: Open resets the score and starts the animations, a tap
 * changes the score, and Submit acts on it before going on to Close. UpdateStars redraws the row
 * from starScore after each change. One tween handle serves both fades, so starting either kills
 * the one before it.
 */
#include "game/screens/RateView.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Application.h"
#include "engine/tween/Ease.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiTweens.h"
#include "game/data/UserData.h"
#include "services/ServiceSettings.h"

namespace peekaboo {

void RateView::Awake() {
    if (main) snapPointMain.emplace(*main, 0.0f, kSlideFromAbove, false);
}

void RateView::Open() {
    // The prompt opens with all five stars filled, so Submit without any tap counts as five.
    starScore = kStarCount;
    UpdateStars();
    // The first waking runs Awake, which creates snapPointMain; the slide further down depends on
    // that.
    sceneObject().SetActive(true);
    // A fade-out from the last closing must not hide the prompt just opened.
    fade_.Kill();
    if (canvasGroup) {
        canvasGroup->interactable = true;
        canvasGroup->alpha = 0.0f;
        fade_ = UiTweens::Fade(*canvasGroup, 1.0f, kFadeInSeconds);
    }
    if (snapPointMain) snapPointMain->MoveToInitializedPosition(kSlideSeconds, true).SetEase(Ease::OutQuad);
}

void RateView::SelectStar(std::int32_t index) {
    starScore = index;
    UpdateStars();
}

void RateView::UpdateStars() {
    for (int i = 0; i < kStarCount && i < static_cast<int>(imagesStarGold.size()); ++i) {
        // With a score of 3, indices 0 to 2 are on and 3 and 4 are off.
        if (imagesStarGold[static_cast<size_t>(i)])
            imagesStarGold[static_cast<size_t>(i)]->sceneObject().SetActive(i < starScore);
    }
}

void RateView::Submit() {
    if (starScore >= kStoreRating) {
        if (UserData::current) UserData::current->rated = true;
        const std::string& page = ServiceSettings::Get().publisher.storePage;
        if (!page.empty() && Application::OpenURL(page)) {
            Log::Info("Rated {} stars: the store page is opened", starScore);
        } else {
            Log::Error("The store page could not be opened");
        }
    }
    Close();
}

void RateView::Close() {
    if (canvasGroup) {
        // The buttons stop answering as the fade starts, so a second tap cannot close it twice.
        canvasGroup->interactable = false;
        // The fade ends after this method has returned, so its callback keeps a Ref that it can
        // test before use.
        Ref<SceneObject> self(&sceneObject());
        fade_.Kill();
        fade_ = UiTweens::Fade(*canvasGroup, 0.0f, kFadeOutSeconds).OnComplete([self] {
            if (self) self->SetActive(false);
        });
    } else {
        sceneObject().SetActive(false);
    }
    if (CloseAction) CloseAction();
}

}  // namespace peekaboo
