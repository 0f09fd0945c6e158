#pragma once

#include <string_view>

#include "engine/math/MathUtil.h"

namespace peekaboo {

class UiButton;

// A finger that taps screen buttons: down at the button's centre in one frame, up at the same
// place in the next, so the press and the click travel the same road as a player's touch.
class ButtonTapper {
  public:
    explicit ButtonTapper(int finger) : finger_(finger) {}

    // Shown, interactable and the topmost thing under its centre (no ad or panel over it).
    static bool IsReachable(UiButton& button);
    // The button with this id when it is reachable, else null.
    static UiButton* FindReachable(std::string_view id);

    // Puts the finger down on the button; false while a tap is still under way.
    bool Tap(UiButton& button);
    // Lifts the finger put down in an earlier frame. Call once at the start of every frame.
    void Update();
    bool busy() const { return down_; }

  private:
    int finger_ = 0;
    bool down_ = false;
    Vec2 position_{0.0f};
};

}  // namespace peekaboo
