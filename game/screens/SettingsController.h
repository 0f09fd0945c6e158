#pragma once

#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace peekaboo {

class AudioMixer;
class UiRect;
class UiText;

// The settings panel: the sound and music switches, the privacy-policy link, and the panel's own
// opening and closing. The game stands still while it is open (it is the pause menu in a match),
// so its own animation runs on real time. Sits on the panel's object: enabling it re-applies the
// stored switches.
class SettingsController : public Component {
  public:
    std::shared_ptr<AudioMixer> audioMixer;
    Ref<SceneObject> _soundOff;
    Ref<SceneObject> _soundOn;
    Ref<SceneObject> _musicOff;
    Ref<SceneObject> _musicOn;
    // The card that pops up when the panel opens.
    Ref<UiRect> card;
    // Reads "PAUSED" when the panel opens over a running match, "SETTINGS" otherwise.
    Ref<UiText> title;
    std::function<bool()> matchRunning;

    static constexpr float kPopSeconds = 0.18f;
    static constexpr float kPopFromScale = 0.85f;

    void OnEnable() override;

    // True opens the panel and stops game time; false closes it and lets time run again.
    void OpenMe(bool isActive);
    bool IsOpen() const;
    void OnClickSound();
    void OnClickMusic();
    void OpenPolicy();

    void OnUpdateSound(bool soundOn);
    void OnUpdateMusic(bool musicOn);
};

}  // namespace peekaboo
