#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/data/GameMode.h"

namespace peekaboo {

class UiText;

// The screen after a lost match: replay, skip the level, or replay with a speed boost. The match
// controller fills the three slots; the screen only reports which button was pressed.
class LoseView : public Component {
  public:
    std::function<void()> OnReplay;
    std::function<void()> OnSkip;
    std::function<void()> OnBoost;
    // Laid out with the screen; nothing shows or hides it.
    Ref<SceneObject> objectModeHide;
    // Says why the match was lost.
    Ref<UiText> textTitle;
    static constexpr const char* kCaughtTitle = "CAUGHT!";
    static constexpr const char* kTimeUpTitle = "TIME'S UP!";

    void Open();
    // The title for the way the match was lost: the time ran out, or the player was caught.
    void SetTimeUp(bool timeUp);
    void Close();
    void ReplayButtonClicked();
    void SkipButtonClicked();
    void BoostButtonClicked();
    void SetMode(GameMode gameMode);
};

}  // namespace peekaboo
