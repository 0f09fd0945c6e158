/*
 * Keeps the panel's switch pictures, the stored sound settings and the game clock in step. Opening
 * goes through OpenMe, and activating the object leads to OnEnable, which applies both switches
 * and starts the card's pop. A click toggles the stored switch and redraws its pair of pictures
 * from the value that comes back.
 */
#include "game/screens/SettingsController.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/data/SoundSwitches.h"
#include "services/ServiceSettings.h"

namespace peekaboo {

namespace {

void ShowPair(const Ref<SceneObject>& on, const Ref<SceneObject>& off, bool isOn) {
    if (on) on->SetActive(isOn);
    if (off) off->SetActive(!isOn);
}

}  // namespace

void SettingsController::OnEnable() {
    OnUpdateSound(SoundSwitches::Apply(SoundSwitches::Switch::Sound, audioMixer.get()));
    OnUpdateMusic(SoundSwitches::Apply(SoundSwitches::Switch::Music, audioMixer.get()));
    if (card) {
        // Real time: the game clock is stopped while the panel is up.
        Transform& t = card->transform();
        t.SetLocalScale(Vec3(kPopFromScale));
        Tweens::Scale(t, 1.0f, kPopSeconds).SetEase(Ease::OutQuad).SetUpdate(true);
    }
}

void SettingsController::OpenMe(bool isActive) {
    // An empty std::function throws when called, so matchRunning is tested first; without it the
    // title reads "SETTINGS".
    if (isActive && title) title->text = matchRunning && matchRunning() ? "PAUSED" : "SETTINGS";
    // Closing sets the scale to 1 whatever it was before opening.
    Time::timeScale = isActive ? 0.0f : 1.0f;
    sceneObject().SetActive(isActive);
}

bool SettingsController::IsOpen() const {
    return sceneObject().activeSelf();
}

void SettingsController::OnClickSound() {
    OnUpdateSound(SoundSwitches::Toggle(SoundSwitches::Switch::Sound, audioMixer.get()));
}

void SettingsController::OnClickMusic() {
    OnUpdateMusic(SoundSwitches::Toggle(SoundSwitches::Switch::Music, audioMixer.get()));
}

void SettingsController::OpenPolicy() {
    const std::string& page = ServiceSettings::Get().publisher.privacyPage;
    // An empty address is caught before OpenURL is tried, and both cases end in the same log
    // entry.
    if (page.empty() || !Application::OpenURL(page))
        Log::Error("The privacy policy page could not be opened");
}

void SettingsController::OnUpdateSound(bool soundOn) {
    ShowPair(_soundOn, _soundOff, soundOn);
}

void SettingsController::OnUpdateMusic(bool musicOn) {
    ShowPair(_musicOn, _musicOff, musicOn);
}

}  // namespace peekaboo
