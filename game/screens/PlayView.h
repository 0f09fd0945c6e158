#pragma once

#include <string>

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/MathUtil.h"
#include "engine/render/Color.h"
#include "game/data/GameMode.h"

namespace peekaboo {

class AudioSource;
class Camera;
class Seeker;
class UiImage;
class UiRect;
class UiText;
class VirtualJoystick;

// The overlay of a running match: countdown digits, the time left as text and as a bar, one mark
// per hider that lights up as hiders are caught, and a hearing mark over a listening seeker. The
// match controller drives all of it; the view only presents.
class PlayView : public Component {
  public:
    static inline const Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
    static inline const Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};
    static inline const Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
    static inline const Color kYellow{1.0f, 0.92156863f, 0.015686275f, 1.0f};
    static constexpr float kCountdownPopScale = 1.5f;
    static constexpr float kCountdownPopSeconds = 0.35f;
    // The hearing mark floats this far above the seeker's feet.
    static constexpr float kHearMarkHeight = 3.5f;

    // Scene references.
    Ref<AudioSource> audioSource10s;
    Ref<UiRect> rectTransformSeekerPointer;
    Ref<UiRect> rectTransformSeekerHear;
    Ref<Camera> cameraGameplay;
    Ref<UiText> textTime;
    // Its parent object is the countdown panel.
    // Dims the view behind the countdown in Seek mode.
    Ref<SceneObject> countdownDim;
    Ref<UiText> textCountdown;
    Ref<SceneObject> topObject;
    Ref<UiImage> imageTimeProgress;
    Ref<VirtualJoystick> joystick;
    // At least six; each sits in a slot whose second child marks the slot as not needed.
    std::vector<Ref<UiImage>> imagesCount;

    // State.
    Ref<Seeker> seeker;
    Vec2 canvasSize{0.0f};
    bool isSeekerHearing = false;
    float duration = 0.0f;
    bool isPlaying = false;
    GameMode currentMode = GameMode::Hide;
    int timeInSecond = 0;
    Color colorCountDefault = kWhite;

    void Awake() override;
    void Start() override;
    void Update() override;

    void OnGameStart(GameMode mode, float dur);
    void OnGameEnd();
    void SetMinCaught(int count);
    void SetCount(int count, bool flag);
    // "0:" and the seconds, as the timer shows them (minutes are not split off).
    static std::string TimeText(int seconds);
    void SetTime(float time);
    void OnStartCountdown();
    void SetCoutdownTime(int second, bool anim);
    void OnFinishCountdown();
    void UpdateSeekerHearingMark();

  private:
    SceneObject* CountdownPanel() const;
    // The stick is up only between the start and the end of a match.
    void SetJoystickShown(bool shown);
    void SetTimeColor(const Color& color);
};

}  // namespace peekaboo
