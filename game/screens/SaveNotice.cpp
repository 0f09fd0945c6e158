/*
 * Polls the count of failed saves each frame and turns a change into a toast, with a quiet period
 * between toasts.
 */
#include "game/screens/SaveNotice.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Preferences.h"
#include "game/screens/ToastMessage.h"

namespace peekaboo {

void SaveNotice::Awake() {
    SceneObject::DontDestroyOnLoad(sceneObject());
}

void SaveNotice::Start() {
    failuresSeen_ = Preferences::FailedSaves();
    if (Preferences::SetAsideStores() > 0) {
        Show(kSetAside);
    } else if (!Preferences::IsOpen()) {
        Show(kCannotSave);
    }
}

void SaveNotice::Update() {
    const int failures = Preferences::FailedSaves();
    if (failures == failuresSeen_) return;
    failuresSeen_ = failures;
    // After a toast at 100 seconds, a failure at 120 is marked seen and dropped; one at 130 shows.
    if (Time::unscaledTime - shownAt_ >= kQuietSeconds) Show(kCannotSave);
}

void SaveNotice::Show(const char* notice) {
    shownAt_ = Time::unscaledTime;
    ToastMessage::Show(notice);
}

}  // namespace peekaboo
