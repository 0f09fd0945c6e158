#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/match/GameMode.h"

namespace peekaboo {

// The screen after a lost match: replay, skip the level, or replay with a speed boost. The match
// controller fills the three slots; the screen only reports which button was pressed.
class LoseView : public Component {
  public:
    std::function<void()> OnReplay;
    std::function<void()> OnSkip;
    std::function<void()> OnBoost;
    // Laid out with the screen; nothing shows or hides it.
    Ref<SceneObject> objectModeHide;

    void Open();
    void Close();
    void ReplayButtonClicked();
    void SkipButtonClicked();
    void BoostButtonClicked();
    void SetMode(GameMode gameMode);
};

}  // namespace peekaboo
