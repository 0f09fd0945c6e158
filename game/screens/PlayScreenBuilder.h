#pragma once

#include "engine/core/Ref.h"

namespace peekaboo {

class DragEvent;
class PlayView;
class SceneObject;
class VirtualJoystick;

// The in-match display: time bar and clock, the catch marks, the countdown, the seeker's hearing
// mark and pointer, the joystick, and the look area behind them all.
class PlayScreenBuilder {
  public:
    struct Screen {
        Ref<PlayView> view;
        Ref<DragEvent> dragArea;
        Ref<VirtualJoystick> joystick;
    };
    static Screen Build(SceneObject& canvas);
};

}  // namespace peekaboo
